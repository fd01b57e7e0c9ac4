<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name></name>
    <message id="FilePreview.OnlyTheStart"><source/><translation>僅顯示開頭部分</translation></message>
    <message id="FileSize.Bytes"><source/><translation>%1 位元組</translation></message>
    <message id="FileSize.OneByte"><source/><translation>%1 位元組</translation></message>
</context>
</TS>
