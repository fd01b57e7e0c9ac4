<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="QNFooterViewController.footer.button.compress"><source/><translation>Compress</translation></message>
    <message id="QNFooterViewController.footer.button.extract"><source/><translation>Extract</translation></message>
    <message id="QNMessageHUD.Close"><source/><translation>Close message</translation></message>
    <message id="RowIcon.Error"><source/><translation>Failed</translation></message>
    <message id="RowIcon.Pending"><source/><translation>Waiting</translation></message>
    <message id="RowIcon.PreviewArchive"><source/><translation>Browse the archive</translation></message>
    <message id="RowIcon.RevealCompressed"><source/><translation>Show the new archive in the file manager</translation></message>
    <message id="RowIcon.RevealExtracted"><source/><translation>Show the extracted files in the file manager</translation></message>
    <message id="RowIcon.RevealIncomplete"><source/><translation>Some entries are missing. Show the extracted files in the file manager</translation></message>
</context>
</TS>
