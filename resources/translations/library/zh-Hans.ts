<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name></name>
    <message id="Select.Encoding.Input.Cancel"><source/><translation>取消</translation></message>
    <message id="Select.Encoding.Input.OK"><source/><translation>确定</translation></message>
    <message id="Select.Encoding.Message"><source/><translation>此压缩包未注明文件名的编码。请选择显示正确的一项。</translation></message>
    <message id="Select.Encoding.Title"><source/><translation>选择文件名编码</translation></message>
</context>
</TS>
