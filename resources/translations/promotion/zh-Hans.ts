<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name></name>
    <message id="MoreToolsViewController.Cancel"><source/><translation>关闭</translation></message>
    <message id="MoreToolsViewController.Detail"><source/><translation>来自 Velmo Crateon 的开发者</translation></message>
    <message id="MoreToolsViewController.NotLoaded"><source/><translation>无法载入此页面，请稍后再试。</translation></message>
    <message id="MoreToolsViewController.Title"><source/><translation>更多工具</translation></message>
    <message id="Promote.Button.Close"><source/><translation>关闭</translation></message>
    <message id="Promote.Button.Install"><source/><translation>安装</translation></message>
    <message id="Promote.Button.Open"><source/><translation>打开</translation></message>
    <message id="Promote.Player.Description"><source/><translation>用我们的媒体播放器播放各种视频和音频文件。</translation></message>
    <message id="RatingViewController.btnFeedback"><source/><translation>提点建议</translation></message>
    <message id="RatingViewController.btnRating"><source/><translation>喜欢，去评分</translation></message>
    <message id="RatingViewController.lblTitle"><source/><translation>喜欢 Velmo Crateon 吗？</translation></message>
    <message id="ReferIOS.AlreadyInstalled"><source/><translation>我已经安装了</translation></message>
    <message id="ReferIOS.ScanQRCode"><source/><translation>扫描二维码，获取手机版</translation></message>
</context>
</TS>
