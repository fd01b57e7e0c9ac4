<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name></name>
    <message id="Error.Archive"><source/><translation>无法创建压缩包。</translation></message>
    <message id="Error.CopyFile"><source/><translation>无法复制文件。</translation></message>
    <message id="Error.Empty"><source/><translation>文件夹是空的。</translation></message>
    <message id="Error.EmptySelection"><source/><translation>请先选择至少一个文件。</translation></message>
    <message id="Error.Extract.Support"><source/><translation>无法解压此压缩包。它可能已损坏，或其格式不受支持。</translation></message>
    <message id="Error.Invalid.DMS.Files"><source/><translation>此 DMS 文件不是可以解压的压缩包。</translation></message>
    <message id="Error.Invalid.EXE.Files"><source/><translation>此 EXE 文件不是自解压压缩包。</translation></message>
    <message id="Error.MissingOtherVolumes"><source/><translation>此压缩包缺少部分分卷。请将所有分卷放在同一文件夹中后重试。</translation></message>
    <message id="Error.NoEmail"><source/><translation>无法打开电子邮件应用。</translation></message>
    <message id="Error.NoReadPermission"><source/><translation>没有读取这些文件的权限。</translation></message>
    <message id="Error.NoValidArchiveFiles"><source/><translation>这些文件中没有可以解压的压缩包。</translation></message>
    <message id="Error.OpenAppError"><source/><translation>无法打开该应用。</translation></message>
    <message id="Error.Password"><source/><translation>密码不正确。</translation></message>
    <message id="Error.StillInProcessing"><source/><translation>仍有任务在进行，请在完成后重试。</translation></message>
</context>
</TS>
