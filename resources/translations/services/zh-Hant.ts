<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name></name>
    <message id="Error.Archive"><source/><translation>無法建立壓縮檔。</translation></message>
    <message id="Error.Cancel"><source/><translation>取消</translation></message>
    <message id="Error.CopyFile"><source/><translation>無法複製檔案。</translation></message>
    <message id="Error.Email.ContactUS"><source/><translation>聯絡我們…</translation></message>
    <message id="Error.Empty"><source/><translation>資料夾是空的。</translation></message>
    <message id="Error.EmptySelection"><source/><translation>請先選取至少一個檔案。</translation></message>
    <message id="Error.Extract.CutShort"><source/><translation>壓縮檔不完整：截斷之前的項目已解壓縮，之後的項目缺失。</translation></message>
    <message id="Error.Extract.LeftOut"><source/><translation>壓縮檔中有 %1 個項目無法解壓縮，壓縮檔可能已損毀。其餘項目已解壓縮。</translation></message>
    <message id="Error.Extract.Support"><source/><translation>無法解壓縮此壓縮檔。它可能已損毀，或其格式不受支援。</translation></message>
    <message id="Error.Extract.SupportEmail.Body"><source/><translation>您好，附件中的壓縮檔無法解壓縮，請協助查看。（如果壓縮檔含有私人內容，請在傳送前將其移除。）</translation></message>
    <message id="Error.Extract.SupportEmail.Subject"><source/><translation>Velmo Crateon 無法解壓縮壓縮檔</translation></message>
    <message id="Error.Invalid.DMS.Files"><source/><translation>此 DMS 檔案不是可以解壓縮的壓縮檔。</translation></message>
    <message id="Error.Invalid.EXE.Files"><source/><translation>此 EXE 檔案不是自解壓縮檔。</translation></message>
    <message id="Error.MissingOtherVolumes"><source/><translation>此壓縮檔缺少部分分割檔。請將所有分割檔放在同一個資料夾後再試一次。</translation></message>
    <message id="Error.NoEmail"><source/><translation>無法開啟電子郵件應用程式。</translation></message>
    <message id="Error.NoReadPermission"><source/><translation>沒有讀取這些檔案的權限。</translation></message>
    <message id="Error.NoValidArchiveFiles"><source/><translation>這些檔案中沒有可以解壓縮的壓縮檔。</translation></message>
    <message id="Error.OK"><source/><translation>確定</translation></message>
    <message id="Error.OpenAppError"><source/><translation>無法開啟該應用程式。</translation></message>
    <message id="Error.Password"><source/><translation>密碼不正確。</translation></message>
    <message id="Error.StillInProcessing"><source/><translation>仍有工作在進行，請在完成後再試一次。</translation></message>
    <message id="Error.TemporaryFolderFull"><source/><translation>無法解開此壓縮檔：暫存資料夾所在的磁碟空間不足。請騰出空間後再試一次。</translation></message>
    <message id="Error.Write"><source/><translation>無法寫入檔案。磁碟可能已滿，或資料夾為唯讀。</translation></message>
    <message id="QNNotificationContent.action.close"><source/><translation>關閉</translation></message>
    <message id="QNNotificationContent.action.viewResult"><source/><translation>在資料夾中顯示</translation></message>
    <message id="QNNotificationContent.showArchiveFailedNotification.body"><source/><translation>無法建立壓縮檔。</translation></message>
    <message id="QNNotificationContent.showArchiveFailedNotification.title"><source/><translation>壓縮失敗</translation></message>
    <message id="QNNotificationContent.showArchiveSuccessNotification.body"><source/><translation>壓縮檔已建立。</translation></message>
    <message id="QNNotificationContent.showArchiveSuccessNotification.title"><source/><translation>壓縮完成</translation></message>
    <message id="QNNotificationContent.showExtractFailedNotification.body"><source/><translation>未能完整解壓縮此壓縮檔。</translation></message>
    <message id="QNNotificationContent.showExtractFailedNotification.title"><source/><translation>解壓縮失敗</translation></message>
    <message id="QNNotificationContent.showExtractSuccessNotification.body"><source/><translation>檔案已解壓縮。</translation></message>
    <message id="QNNotificationContent.showExtractSuccessNotification.title"><source/><translation>解壓縮完成</translation></message>
</context>
</TS>
