<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name></name>
    <message id="Error.Archive"><source/><translation>無法建立壓縮檔。</translation></message>
    <message id="Error.CopyFile"><source/><translation>無法複製檔案。</translation></message>
    <message id="Error.Empty"><source/><translation>資料夾是空的。</translation></message>
    <message id="Error.EmptySelection"><source/><translation>請先選取至少一個檔案。</translation></message>
    <message id="Error.Extract.Support"><source/><translation>無法解壓縮此壓縮檔。它可能已損毀，或其格式不受支援。</translation></message>
    <message id="Error.Invalid.DMS.Files"><source/><translation>此 DMS 檔案不是可以解壓縮的壓縮檔。</translation></message>
    <message id="Error.Invalid.EXE.Files"><source/><translation>此 EXE 檔案不是自解壓縮檔。</translation></message>
    <message id="Error.MissingOtherVolumes"><source/><translation>此壓縮檔缺少部分分割檔。請將所有分割檔放在同一個資料夾後再試一次。</translation></message>
    <message id="Error.NoEmail"><source/><translation>無法開啟電子郵件應用程式。</translation></message>
    <message id="Error.NoReadPermission"><source/><translation>沒有讀取這些檔案的權限。</translation></message>
    <message id="Error.NoValidArchiveFiles"><source/><translation>這些檔案中沒有可以解壓縮的壓縮檔。</translation></message>
    <message id="Error.OpenAppError"><source/><translation>無法開啟該應用程式。</translation></message>
    <message id="Error.Password"><source/><translation>密碼不正確。</translation></message>
    <message id="Error.StillInProcessing"><source/><translation>仍有工作在進行，請在完成後再試一次。</translation></message>
</context>
</TS>
