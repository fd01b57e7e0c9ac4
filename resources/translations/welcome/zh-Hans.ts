<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name></name>
    <message id="Welcome.MenuContext.btn"><source/><translation>设置插件…</translation></message>
    <message id="Welcome.MenuContext.content"><source/><translation>借助 GNOME 文件的插件，右键单击即可解压或预览压缩包，也可以压缩文件和文件夹。</translation></message>
    <message id="Welcome.MenuContext.title"><source/><translation>就在文件管理器中</translation></message>
    <message id="Welcome.Next"><source/><translation>下一页</translation></message>
    <message id="Welcome.OpenWith.btn"><source/><translation>开始使用</translation></message>
    <message id="Welcome.OpenWith.content"><source/><translation>右键单击压缩包，选择“打开方式”，并将 Velmo Crateon 设为默认应用。此后双击即可解压。</translation></message>
    <message id="Welcome.OpenWith.title"><source/><translation>双击即可解压</translation></message>
    <message id="Welcome.Previous"><source/><translation>上一页</translation></message>
    <message id="Welcome.Window.title"><source/><translation>欢迎使用 Velmo Crateon</translation></message>
</context>
</TS>
