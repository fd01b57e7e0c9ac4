<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name></name>
    <message id="Select.Encoding.Input.Cancel"><source/><translation>取消</translation></message>
    <message id="Select.Encoding.Input.OK"><source/><translation>確定</translation></message>
    <message id="Select.Encoding.Message"><source/><translation>此壓縮檔未註明檔案名稱的編碼。請選擇顯示正確的一項。</translation></message>
    <message id="Select.Encoding.Title"><source/><translation>選擇檔案名稱編碼</translation></message>
</context>
</TS>
