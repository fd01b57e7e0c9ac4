<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="AppDelegate.Status.Menu.AddAutoLogin"><source/><translation>Start at Login</translation></message>
    <message id="AppDelegate.Status.Menu.MonitorDownload"><source/><translation>Watch the Download Folder</translation></message>
    <message id="AppDelegate.Status.Menu.Open"><source/><translation>&amp;Open Velmo Crateon</translation></message>
    <message id="AppDelegate.Status.Menu.Quit"><source/><translation>&amp;Quit</translation></message>
    <message id="QNAutoExtractViewController.Input.Extract"><source/><translation>Extract</translation></message>
    <message id="QNAutoExtractViewController.Input.Pwd.Cancel"><source/><translation>Cancel</translation></message>
    <message id="QNAutoExtractViewController.Popover.DetectedTitle"><source/><translation>A new archive has arrived</translation></message>
    <message id="QNMonitorSetupViewController.Explanation"><source/><translation>Velmo Crateon needs access to your download folder to notice new archives.</translation></message>
    <message id="QNMonitorSetupViewController.okButton"><source/><translation>OK</translation></message>
    <message id="QNMonitorSetupViewController.permissionTitle"><source/><translation>Choose the folder to watch</translation></message>
</context>
</TS>
