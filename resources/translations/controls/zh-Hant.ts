<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name></name>
    <message id="QNFooterViewController.footer.button.compress"><source/><translation>壓縮</translation></message>
    <message id="QNFooterViewController.footer.button.extract"><source/><translation>解壓縮</translation></message>
    <message id="QNMessageHUD.Close"><source/><translation>關閉訊息</translation></message>
    <message id="RowIcon.Error"><source/><translation>失敗</translation></message>
    <message id="RowIcon.Pending"><source/><translation>等待中</translation></message>
    <message id="RowIcon.PreviewArchive"><source/><translation>預覽壓縮檔</translation></message>
    <message id="RowIcon.RevealCompressed"><source/><translation>在檔案管理員中顯示新壓縮檔</translation></message>
    <message id="RowIcon.RevealExtracted"><source/><translation>在檔案管理員中顯示解壓縮的檔案</translation></message>
    <message id="RowIcon.RevealIncomplete"><source/><translation>部分項目未能解壓縮。在檔案管理員中顯示已解壓縮的檔案</translation></message>
</context>
</TS>
