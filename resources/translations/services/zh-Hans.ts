<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name></name>
    <message id="Error.Archive"><source/><translation>无法创建压缩包。</translation></message>
    <message id="Error.Cancel"><source/><translation>取消</translation></message>
    <message id="Error.CopyFile"><source/><translation>无法复制文件。</translation></message>
    <message id="Error.Email.ContactUS"><source/><translation>联系我们…</translation></message>
    <message id="Error.Empty"><source/><translation>文件夹是空的。</translation></message>
    <message id="Error.EmptySelection"><source/><translation>请先选择至少一个文件。</translation></message>
    <message id="Error.Extract.CutShort"><source/><translation>压缩包不完整：截断之前的项目已解压，之后的项目缺失。</translation></message>
    <message id="Error.Extract.LeftOut"><source/><translation>压缩包中有 %1 个项目无法解压，压缩包可能已损坏。其余项目已解压。</translation></message>
    <message id="Error.Extract.Support"><source/><translation>无法解压此压缩包。它可能已损坏，或其格式不受支持。</translation></message>
    <message id="Error.Extract.SupportEmail.Body"><source/><translation>您好，附件中的压缩包无法解压，请协助查看。（如果压缩包含有隐私内容，请在发送前将其移除。）</translation></message>
    <message id="Error.Extract.SupportEmail.Subject"><source/><translation>Velmo Crateon 无法解压压缩包</translation></message>
    <message id="Error.Invalid.DMS.Files"><source/><translation>此 DMS 文件不是可以解压的压缩包。</translation></message>
    <message id="Error.Invalid.EXE.Files"><source/><translation>此 EXE 文件不是自解压压缩包。</translation></message>
    <message id="Error.MissingOtherVolumes"><source/><translation>此压缩包缺少部分分卷。请将所有分卷放在同一文件夹中后重试。</translation></message>
    <message id="Error.NoEmail"><source/><translation>无法打开电子邮件应用。</translation></message>
    <message id="Error.NoReadPermission"><source/><translation>没有读取这些文件的权限。</translation></message>
    <message id="Error.NoValidArchiveFiles"><source/><translation>这些文件中没有可以解压的压缩包。</translation></message>
    <message id="Error.OK"><source/><translation>确定</translation></message>
    <message id="Error.OpenAppError"><source/><translation>无法打开该应用。</translation></message>
    <message id="Error.Password"><source/><translation>密码不正确。</translation></message>
    <message id="Error.StillInProcessing"><source/><translation>仍有任务在进行，请在完成后重试。</translation></message>
    <message id="Error.TemporaryFolderFull"><source/><translation>无法解开此压缩包：临时文件夹所在的磁盘空间不足。请腾出空间后重试。</translation></message>
    <message id="Error.Write"><source/><translation>无法写入文件。磁盘可能已满，或文件夹为只读。</translation></message>
    <message id="QNNotificationContent.action.close"><source/><translation>关闭</translation></message>
    <message id="QNNotificationContent.action.viewResult"><source/><translation>在文件夹中显示</translation></message>
    <message id="QNNotificationContent.showArchiveFailedNotification.body"><source/><translation>无法创建压缩包。</translation></message>
    <message id="QNNotificationContent.showArchiveFailedNotification.title"><source/><translation>压缩失败</translation></message>
    <message id="QNNotificationContent.showArchiveSuccessNotification.body"><source/><translation>压缩包已创建。</translation></message>
    <message id="QNNotificationContent.showArchiveSuccessNotification.title"><source/><translation>压缩完成</translation></message>
    <message id="QNNotificationContent.showExtractFailedNotification.body"><source/><translation>未能完整解压此压缩包。</translation></message>
    <message id="QNNotificationContent.showExtractFailedNotification.title"><source/><translation>解压失败</translation></message>
    <message id="QNNotificationContent.showExtractSuccessNotification.body"><source/><translation>文件已解压。</translation></message>
    <message id="QNNotificationContent.showExtractSuccessNotification.title"><source/><translation>解压完成</translation></message>
</context>
</TS>
