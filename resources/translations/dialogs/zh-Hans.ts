<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name></name>
    <message id="CompressSettings.Cancel"><source/><translation>取消</translation></message>
    <message id="CompressSettings.Compress"><source/><translation>压缩</translation></message>
    <message id="CompressSettings.GrantMessage"><source/><translation>请确认用于保存新压缩包的文件夹。每个文件夹只询问一次。</translation></message>
    <message id="CompressSettings.Location"><source/><translation>保存位置</translation></message>
    <message id="CompressSettings.MaxSpeed"><source/><translation>更小</translation></message>
    <message id="CompressSettings.MinSpeed"><source/><translation>更快</translation></message>
    <message id="CompressSettings.Name"><source/><translation>名称</translation></message>
    <message id="CompressSettings.Password"><source/><translation>密码</translation></message>
    <message id="CompressSettings.Save"><source/><translation>保存</translation></message>
    <message id="CompressSettings.SelectFoler"><source/><translation>选择文件夹…</translation></message>
    <message id="CompressSettings.Stradegy"><source/><translation>压缩级别</translation></message>
    <message id="CompressSettings.Title"><source/><translation>新建 Zip 压缩包</translation></message>
    <message id="CompressSettings.Volumes"><source/><translation>按需分卷，每卷 %1 MB：%2</translation></message>
    <message id="ConfirmCompressionViewController.Misc.DefaultArchiveName"><source/><translation>压缩包</translation></message>
    <message id="ConfirmCompressionViewController.passwordComboBox.placeholderString"><source/><translation>可选</translation></message>
    <message id="Extraction.LeftOut.Count"><source/><translation>压缩包中有 %1 个项目无法解压，已略过：</translation></message>
    <message id="Extraction.LeftOut.CutShort"><source/><translation>压缩包在最后几个项目之前就结束了，这些项目缺失。</translation></message>
    <message id="Extraction.LeftOut.More"><source/><translation>另有 %1 个</translation></message>
    <message id="MaskedPassword.Hide"><source/><translation>隐藏密码</translation></message>
    <message id="MaskedPassword.Show"><source/><translation>显示密码</translation></message>
    <message id="PasswordInputViewController.cancelButton"><source/><translation>取消</translation></message>
    <message id="PasswordInputViewController.confirmButton.extractWithPwNote"><source/><translation>尝试已保存的密码</translation></message>
    <message id="PasswordInputViewController.confirmButton.justExtract"><source/><translation>解压</translation></message>
    <message id="PasswordInputViewController.enterPasswordLabel"><source/><translation>密码</translation></message>
    <message id="PasswordInputViewController.passwordComboBox.placeholderString"><source/><translation>输入密码，或选择已保存的密码</translation></message>
    <message id="PasswordInputViewController.primaryField"><source/><translation>此压缩包需要密码</translation></message>
    <message id="PasswordInputViewController.savePasswordButton"><source/><translation>记住正确的密码</translation></message>
    <message id="QNPasswordAlert.Pwd.Cancel"><source/><translation>取消</translation></message>
    <message id="QNPasswordAlert.Pwd.Message"><source/><translation>输入密码以解压</translation></message>
    <message id="QNPasswordAlert.Pwd.Message.Preview"><source/><translation>输入密码以查看内容</translation></message>
    <message id="QNPasswordAlert.Pwd.OK"><source/><translation>确定</translation></message>
    <message id="QNPasswordAlert.Pwd.Remember"><source/><translation>记住正确的密码</translation></message>
    <message id="RememberPassword.ThisRunOnly"><source/><translation>目前无法保存密码，通常是因为密钥环已锁定或不存在。密码只保留到退出为止。</translation></message>
    <message id="RememberPassword.ThisRunOnly.Damaged"><source/><translation>目前无法保存密码，因为保存密码的文件已损坏。密码只保留到退出为止。可在“设置”的“密码”中将该文件移到一旁。</translation></message>
    <message id="RememberPassword.ThisRunOnly.Unreadable"><source/><translation>目前无法保存密码，因为无法打开保存密码的文件。密码只保留到退出为止。</translation></message>
    <message id="SecureExtractViewController.levelColumn"><source/><translation>风险</translation></message>
    <message id="SecureExtractViewController.pageSubTitle"><source/><translation>随图片、音乐或视频附带的程序和网页链接可能有害。“Secure Extract”将永久删除下列文件，“Cancel”则全部保留。</translation></message>
    <message id="SecureExtractViewController.pageTitle"><source/><translation>部分解压出的文件可能有风险</translation></message>
    <message id="SecureExtractViewController.pathColumn"><source/><translation>路径</translation></message>
    <message id="SecureExtractViewController.typeColumn"><source/><translation>类型</translation></message>
    <message id="SuspiciousFileObject.FileType.baniry"><source/><translation>Windows 程序</translation></message>
    <message id="SuspiciousFileObject.FileType.weblink"><source/><translation>网页链接</translation></message>
    <message id="SuspiciousFileObject.RiskLevel.High"><source/><translation>高</translation></message>
    <message id="SuspiciousFileObject.RiskLevel.Low"><source/><translation>低</translation></message>
    <message id="UnarchiveProgressViewController.Unarchive.Progress.Cancel"><source/><translation>取消</translation></message>
    <message id="UnarchiveProgressViewController.Unarchive.Progress.InProcess"><source/><translation>正在解压… </translation></message>
</context>
</TS>
