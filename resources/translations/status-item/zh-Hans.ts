<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name></name>
    <message id="AppDelegate.Status.Menu.AddAutoLogin"><source/><translation>登录时启动</translation></message>
    <message id="AppDelegate.Status.Menu.MonitorDownload"><source/><translation>监视下载文件夹</translation></message>
    <message id="AppDelegate.Status.Menu.Open"><source/><translation>打开 Velmo Crateon(&amp;O)</translation></message>
    <message id="AppDelegate.Status.Menu.Quit"><source/><translation>退出(&amp;Q)</translation></message>
    <message id="QNAutoExtractViewController.Input.Extract"><source/><translation>解压</translation></message>
    <message id="QNAutoExtractViewController.Input.Pwd.Cancel"><source/><translation>取消</translation></message>
    <message id="QNAutoExtractViewController.Popover.DetectedTitle"><source/><translation>发现新的压缩包</translation></message>
    <message id="QNMonitorSetupViewController.Explanation"><source/><translation>Velmo Crateon 需要访问您的下载文件夹，才能发现新的压缩包。</translation></message>
    <message id="QNMonitorSetupViewController.okButton"><source/><translation>确定</translation></message>
    <message id="QNMonitorSetupViewController.permissionTitle"><source/><translation>选择要监视的文件夹</translation></message>
</context>
</TS>
