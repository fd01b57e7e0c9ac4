<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="FilePreview.OnlyTheStart"><source/><translation>Only the beginning is shown</translation></message>
    <message id="FileSize.Bytes"><source/><translation>%1 bytes</translation></message>
    <message id="FileSize.OneByte"><source/><translation>%1 byte</translation></message>
</context>
</TS>
