<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name></name>
    <message id="TmpArchiveFileObject.type.zip"><source/><translation>Zip 压缩包</translation></message>
</context>
</TS>
