<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name></name>
    <message id="MoreToolsViewController.Cancel"><source/><translation>關閉</translation></message>
    <message id="MoreToolsViewController.Detail"><source/><translation>來自 Velmo Crateon 的開發者</translation></message>
    <message id="MoreToolsViewController.NotLoaded"><source/><translation>無法載入此頁面，請稍後再試。</translation></message>
    <message id="MoreToolsViewController.Title"><source/><translation>更多工具</translation></message>
    <message id="Promote.Button.Close"><source/><translation>關閉</translation></message>
    <message id="Promote.Button.Install"><source/><translation>安裝</translation></message>
    <message id="Promote.Button.Open"><source/><translation>開啟</translation></message>
    <message id="Promote.Player.Description"><source/><translation>用我們的媒體播放器播放各種影片和音訊檔案。</translation></message>
    <message id="RatingViewController.btnFeedback"><source/><translation>提供意見</translation></message>
    <message id="RatingViewController.btnRating"><source/><translation>喜歡，去評分</translation></message>
    <message id="RatingViewController.lblTitle"><source/><translation>喜歡 Velmo Crateon 嗎？</translation></message>
    <message id="ReferIOS.AlreadyInstalled"><source/><translation>我已經安裝了</translation></message>
    <message id="ReferIOS.ScanQRCode"><source/><translation>掃描 QR 碼，取得手機版</translation></message>
</context>
</TS>
