<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="MoreToolsViewController.Cancel"><source/><translation>Close</translation></message>
    <message id="MoreToolsViewController.Detail"><source/><translation>From the makers of Velmo Crateon</translation></message>
    <message id="MoreToolsViewController.NotLoaded"><source/><translation>The page could not be loaded. Try again later.</translation></message>
    <message id="MoreToolsViewController.Title"><source/><translation>More Tools</translation></message>
    <message id="Promote.Button.Close"><source/><translation>Close</translation></message>
    <message id="Promote.Button.Install"><source/><translation>Install</translation></message>
    <message id="Promote.Button.Open"><source/><translation>Open</translation></message>
    <message id="Promote.Player.Description"><source/><translation>Play this and other video and audio files in our media player.</translation></message>
    <message id="RatingViewController.btnFeedback"><source/><translation>Send Feedback</translation></message>
    <message id="RatingViewController.btnRating"><source/><translation>Yes, Rate It</translation></message>
    <message id="RatingViewController.lblTitle"><source/><translation>Are you enjoying Velmo Crateon?</translation></message>
    <message id="ReferIOS.AlreadyInstalled"><source/><translation>I already have it</translation></message>
    <message id="ReferIOS.ScanQRCode"><source/><translation>Scan the code to get the phone app</translation></message>
</context>
</TS>
