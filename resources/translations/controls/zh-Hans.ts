<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name></name>
    <message id="QNFooterViewController.footer.button.compress"><source/><translation>压缩</translation></message>
    <message id="QNFooterViewController.footer.button.extract"><source/><translation>解压</translation></message>
    <message id="QNMessageHUD.Close"><source/><translation>关闭消息</translation></message>
    <message id="RowIcon.Error"><source/><translation>失败</translation></message>
    <message id="RowIcon.Pending"><source/><translation>等待中</translation></message>
    <message id="RowIcon.PreviewArchive"><source/><translation>预览压缩包</translation></message>
    <message id="RowIcon.RevealCompressed"><source/><translation>在文件管理器中显示新压缩包</translation></message>
    <message id="RowIcon.RevealExtracted"><source/><translation>在文件管理器中显示解压的文件</translation></message>
    <message id="RowIcon.RevealIncomplete"><source/><translation>部分项目未能解压。在文件管理器中显示已解压的文件</translation></message>
</context>
</TS>
