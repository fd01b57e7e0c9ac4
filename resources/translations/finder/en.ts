<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="contextMenu.action.compress"><source/><translation>Compress %FILE% with %APPNAME%</translation></message>
    <message id="contextMenu.action.decompress"><source/><translation>Extract %FILE% with %APPNAME%</translation></message>
    <message id="contextMenu.action.preview"><source/><translation>Preview %FILE% with %APPNAME%</translation></message>
</context>
</TS>
