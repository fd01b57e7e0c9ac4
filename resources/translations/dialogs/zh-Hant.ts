<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name></name>
    <message id="CompressSettings.Cancel"><source/><translation>取消</translation></message>
    <message id="CompressSettings.Compress"><source/><translation>壓縮</translation></message>
    <message id="CompressSettings.GrantMessage"><source/><translation>請確認用來儲存新壓縮檔的資料夾。每個資料夾只會詢問一次。</translation></message>
    <message id="CompressSettings.Location"><source/><translation>儲存位置</translation></message>
    <message id="CompressSettings.MaxSpeed"><source/><translation>更小</translation></message>
    <message id="CompressSettings.MinSpeed"><source/><translation>更快</translation></message>
    <message id="CompressSettings.Name"><source/><translation>名稱</translation></message>
    <message id="CompressSettings.Password"><source/><translation>密碼</translation></message>
    <message id="CompressSettings.Save"><source/><translation>儲存</translation></message>
    <message id="CompressSettings.SelectFoler"><source/><translation>選擇資料夾…</translation></message>
    <message id="CompressSettings.Stradegy"><source/><translation>壓縮等級</translation></message>
    <message id="CompressSettings.Title"><source/><translation>新增 Zip 壓縮檔</translation></message>
    <message id="CompressSettings.Volumes"><source/><translation>依需要分卷，每卷 %1 MB：%2</translation></message>
    <message id="ConfirmCompressionViewController.Misc.DefaultArchiveName"><source/><translation>壓縮檔</translation></message>
    <message id="ConfirmCompressionViewController.passwordComboBox.placeholderString"><source/><translation>選填</translation></message>
    <message id="Extraction.LeftOut.Count"><source/><translation>壓縮檔中有 %1 個項目無法解壓縮，已略過：</translation></message>
    <message id="Extraction.LeftOut.CutShort"><source/><translation>壓縮檔在最後幾個項目之前就結束了，這些項目缺失。</translation></message>
    <message id="Extraction.LeftOut.More"><source/><translation>另有 %1 個</translation></message>
    <message id="MaskedPassword.Hide"><source/><translation>隱藏密碼</translation></message>
    <message id="MaskedPassword.Show"><source/><translation>顯示密碼</translation></message>
    <message id="PasswordInputViewController.cancelButton"><source/><translation>取消</translation></message>
    <message id="PasswordInputViewController.confirmButton.extractWithPwNote"><source/><translation>嘗試已儲存的密碼</translation></message>
    <message id="PasswordInputViewController.confirmButton.justExtract"><source/><translation>解壓縮</translation></message>
    <message id="PasswordInputViewController.enterPasswordLabel"><source/><translation>密碼</translation></message>
    <message id="PasswordInputViewController.passwordComboBox.placeholderString"><source/><translation>輸入密碼，或選擇已儲存的密碼</translation></message>
    <message id="PasswordInputViewController.primaryField"><source/><translation>此壓縮檔需要密碼</translation></message>
    <message id="PasswordInputViewController.savePasswordButton"><source/><translation>記住正確的密碼</translation></message>
    <message id="QNPasswordAlert.Pwd.Cancel"><source/><translation>取消</translation></message>
    <message id="QNPasswordAlert.Pwd.Message"><source/><translation>輸入密碼以解壓縮</translation></message>
    <message id="QNPasswordAlert.Pwd.Message.Preview"><source/><translation>輸入密碼以檢視內容</translation></message>
    <message id="QNPasswordAlert.Pwd.OK"><source/><translation>確定</translation></message>
    <message id="QNPasswordAlert.Pwd.Remember"><source/><translation>記住正確的密碼</translation></message>
    <message id="RememberPassword.ThisRunOnly"><source/><translation>目前無法儲存密碼，通常是因為鑰匙圈已鎖定或不存在。密碼只保留到結束程式為止。</translation></message>
    <message id="RememberPassword.ThisRunOnly.Damaged"><source/><translation>目前無法儲存密碼，因為儲存密碼的檔案已損毀。密碼只保留到結束程式為止。可在「設定」的「密碼」中將該檔案移到一旁。</translation></message>
    <message id="RememberPassword.ThisRunOnly.Unreadable"><source/><translation>目前無法儲存密碼，因為無法開啟儲存密碼的檔案。密碼只保留到結束程式為止。</translation></message>
    <message id="SecureExtractViewController.levelColumn"><source/><translation>風險</translation></message>
    <message id="SecureExtractViewController.pageSubTitle"><source/><translation>隨圖片、音樂或影片附帶的程式與網頁連結可能有害。「Secure Extract」會永久刪除下列檔案，「Cancel」則全部保留。</translation></message>
    <message id="SecureExtractViewController.pageTitle"><source/><translation>部分解壓縮的檔案可能有風險</translation></message>
    <message id="SecureExtractViewController.pathColumn"><source/><translation>路徑</translation></message>
    <message id="SecureExtractViewController.typeColumn"><source/><translation>類型</translation></message>
    <message id="SuspiciousFileObject.FileType.baniry"><source/><translation>Windows 程式</translation></message>
    <message id="SuspiciousFileObject.FileType.weblink"><source/><translation>網頁連結</translation></message>
    <message id="SuspiciousFileObject.RiskLevel.High"><source/><translation>高</translation></message>
    <message id="SuspiciousFileObject.RiskLevel.Low"><source/><translation>低</translation></message>
    <message id="UnarchiveProgressViewController.Unarchive.Progress.Cancel"><source/><translation>取消</translation></message>
    <message id="UnarchiveProgressViewController.Unarchive.Progress.InProcess"><source/><translation>正在解壓縮… </translation></message>
</context>
</TS>
