<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name></name>
    <message id="contextMenu.action.compress"><source/><translation>用 %APPNAME% 压缩 %FILE%</translation></message>
    <message id="contextMenu.action.decompress"><source/><translation>用 %APPNAME% 解压 %FILE%</translation></message>
    <message id="contextMenu.action.preview"><source/><translation>用 %APPNAME% 预览 %FILE%</translation></message>
</context>
</TS>
