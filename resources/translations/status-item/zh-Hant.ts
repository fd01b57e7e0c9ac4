<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name></name>
    <message id="AppDelegate.Status.Menu.AddAutoLogin"><source/><translation>登入時啟動</translation></message>
    <message id="AppDelegate.Status.Menu.MonitorDownload"><source/><translation>監看下載資料夾</translation></message>
    <message id="AppDelegate.Status.Menu.Open"><source/><translation>開啟 Velmo Crateon(&amp;O)</translation></message>
    <message id="AppDelegate.Status.Menu.Quit"><source/><translation>結束(&amp;Q)</translation></message>
    <message id="QNAutoExtractViewController.Input.Extract"><source/><translation>解壓縮</translation></message>
    <message id="QNAutoExtractViewController.Input.Pwd.Cancel"><source/><translation>取消</translation></message>
    <message id="QNAutoExtractViewController.Popover.DetectedTitle"><source/><translation>發現新的壓縮檔</translation></message>
    <message id="QNMonitorSetupViewController.Explanation"><source/><translation>Velmo Crateon 需要存取您的下載資料夾，才能發現新的壓縮檔。</translation></message>
    <message id="QNMonitorSetupViewController.okButton"><source/><translation>確定</translation></message>
    <message id="QNMonitorSetupViewController.permissionTitle"><source/><translation>選擇要監看的資料夾</translation></message>
</context>
</TS>
