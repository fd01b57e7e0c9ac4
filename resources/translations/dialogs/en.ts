<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="CompressSettings.Cancel"><source/><translation>Cancel</translation></message>
    <message id="CompressSettings.Compress"><source/><translation>Compress</translation></message>
    <message id="CompressSettings.GrantMessage"><source/><translation>Confirm the folder for the new archive. You are asked only once for each folder.</translation></message>
    <message id="CompressSettings.Location"><source/><translation>Save in</translation></message>
    <message id="CompressSettings.MaxSpeed"><source/><translation>Smaller</translation></message>
    <message id="CompressSettings.MinSpeed"><source/><translation>Faster</translation></message>
    <message id="CompressSettings.Name"><source/><translation>Name</translation></message>
    <message id="CompressSettings.Password"><source/><translation>Password</translation></message>
    <message id="CompressSettings.Save"><source/><translation>Save</translation></message>
    <message id="CompressSettings.SelectFoler"><source/><translation>Choose Folder…</translation></message>
    <message id="CompressSettings.Stradegy"><source/><translation>Level</translation></message>
    <message id="CompressSettings.Title"><source/><translation>New Zip Archive</translation></message>
    <message id="CompressSettings.Volumes"><source/><translation>In volumes of %1 MB, as many as it takes: %2</translation></message>
    <message id="ConfirmCompressionViewController.Misc.DefaultArchiveName"><source/><translation>Archive</translation></message>
    <message id="ConfirmCompressionViewController.passwordComboBox.placeholderString"><source/><translation>Optional</translation></message>
    <message id="Extraction.LeftOut.Count"><source/><translation>%1 of the archive's entries could not be extracted and were left out:</translation></message>
    <message id="Extraction.LeftOut.CutShort"><source/><translation>The archive ends before its last entries, which are missing.</translation></message>
    <message id="Extraction.LeftOut.More"><source/><translation>and %1 more</translation></message>
    <message id="MaskedPassword.Hide"><source/><translation>Hide password</translation></message>
    <message id="MaskedPassword.Show"><source/><translation>Show password</translation></message>
    <message id="PasswordInputViewController.cancelButton"><source/><translation>Cancel</translation></message>
    <message id="PasswordInputViewController.confirmButton.extractWithPwNote"><source/><translation>Try Saved Passwords</translation></message>
    <message id="PasswordInputViewController.confirmButton.justExtract"><source/><translation>Extract</translation></message>
    <message id="PasswordInputViewController.enterPasswordLabel"><source/><translation>Password</translation></message>
    <message id="PasswordInputViewController.passwordComboBox.placeholderString"><source/><translation>Type it, or pick a saved one</translation></message>
    <message id="PasswordInputViewController.primaryField"><source/><translation>This archive needs a password</translation></message>
    <message id="PasswordInputViewController.savePasswordButton"><source/><translation>Remember passwords that work</translation></message>
    <message id="QNPasswordAlert.Pwd.Cancel"><source/><translation>Cancel</translation></message>
    <message id="QNPasswordAlert.Pwd.Message"><source/><translation>Enter the password to extract</translation></message>
    <message id="QNPasswordAlert.Pwd.Message.Preview"><source/><translation>Enter the password to look inside</translation></message>
    <message id="QNPasswordAlert.Pwd.OK"><source/><translation>OK</translation></message>
    <message id="QNPasswordAlert.Pwd.Remember"><source/><translation>Remember passwords that work</translation></message>
    <message id="RememberPassword.ThisRunOnly"><source/><translation>Passwords cannot be saved at the moment, usually because the keyring is locked or missing. They are kept until you quit.</translation></message>
    <message id="RememberPassword.ThisRunOnly.Damaged"><source/><translation>Passwords cannot be saved at the moment, because the file that holds them is damaged. They are kept until you quit. You can set the file aside under Settings, Passwords.</translation></message>
    <message id="RememberPassword.ThisRunOnly.Unreadable"><source/><translation>Passwords cannot be saved at the moment, because the file that holds them cannot be opened. They are kept until you quit.</translation></message>
    <message id="SecureExtractViewController.levelColumn"><source/><translation>Risk</translation></message>
    <message id="SecureExtractViewController.pageSubTitle"><source/><translation>Programs and web links that come with photos, music or videos can be harmful. “Secure Extract” deletes the files below for good; “Cancel” keeps everything.</translation></message>
    <message id="SecureExtractViewController.pageTitle"><source/><translation>Some of the extracted files look suspicious</translation></message>
    <message id="SecureExtractViewController.pathColumn"><source/><translation>Path</translation></message>
    <message id="SecureExtractViewController.typeColumn"><source/><translation>Kind</translation></message>
    <message id="SuspiciousFileObject.FileType.baniry"><source/><translation>Windows program</translation></message>
    <message id="SuspiciousFileObject.FileType.weblink"><source/><translation>Web link</translation></message>
    <message id="SuspiciousFileObject.RiskLevel.High"><source/><translation>High</translation></message>
    <message id="SuspiciousFileObject.RiskLevel.Low"><source/><translation>Low</translation></message>
    <message id="UnarchiveProgressViewController.Unarchive.Progress.Cancel"><source/><translation>Cancel</translation></message>
    <message id="UnarchiveProgressViewController.Unarchive.Progress.InProcess"><source/><translation>Extracting… </translation></message>
</context>
</TS>
