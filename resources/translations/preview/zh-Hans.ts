<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name></name>
    <message id="FilePreview.OnlyTheStart"><source/><translation>仅显示开头部分</translation></message>
    <message id="FileSize.Bytes"><source/><translation>%1 字节</translation></message>
    <message id="FileSize.OneByte"><source/><translation>%1 字节</translation></message>
</context>
</TS>
