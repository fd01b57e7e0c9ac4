<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name></name>
    <message id="Welcome.MenuContext.btn"><source/><translation>設定外掛程式…</translation></message>
    <message id="Welcome.MenuContext.content"><source/><translation>透過 GNOME 檔案的外掛程式，按一下右鍵即可解壓縮或預覽壓縮檔，也可以壓縮檔案和資料夾。</translation></message>
    <message id="Welcome.MenuContext.title"><source/><translation>就在檔案管理員中</translation></message>
    <message id="Welcome.Next"><source/><translation>下一頁</translation></message>
    <message id="Welcome.OpenWith.btn"><source/><translation>開始使用</translation></message>
    <message id="Welcome.OpenWith.content"><source/><translation>在壓縮檔上按右鍵，選擇「開啟方式」，並將 Velmo Crateon 設為預設應用程式。之後按兩下即可解壓縮。</translation></message>
    <message id="Welcome.OpenWith.title"><source/><translation>按兩下即可解壓縮</translation></message>
    <message id="Welcome.Previous"><source/><translation>上一頁</translation></message>
    <message id="Welcome.Window.title"><source/><translation>歡迎使用 Velmo Crateon</translation></message>
</context>
</TS>
