<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Select.Encoding.Input.Cancel"><source/><translation>Cancel</translation></message>
    <message id="Select.Encoding.Input.OK"><source/><translation>OK</translation></message>
    <message id="Select.Encoding.Message"><source/><translation>This archive does not say how its names are written. Choose the line that reads correctly.</translation></message>
    <message id="Select.Encoding.Title"><source/><translation>Choose the encoding of the file names</translation></message>
</context>
</TS>
