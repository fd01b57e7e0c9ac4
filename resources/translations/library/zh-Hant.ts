<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name></name>
    <message id="Encoding.UTF-8"><source/><translation>Unicode (UTF-8)</translation></message>
    <message id="Encoding.Shift_JIS"><source/><translation>日文 (Shift JIS)</translation></message>
    <message id="Encoding.EUC-JP"><source/><translation>日文 (EUC)</translation></message>
    <message id="Encoding.GB18030"><source/><translation>簡體中文 (GB 18030)</translation></message>
    <message id="Encoding.Big5"><source/><translation>繁體中文 (Big 5)</translation></message>
    <message id="Encoding.Big5-HKSCS"><source/><translation>繁體中文 (Big 5 HKSCS)</translation></message>
    <message id="Encoding.EUC-TW"><source/><translation>繁體中文 (EUC)</translation></message>
    <message id="Encoding.EUC-KR"><source/><translation>韓文 (EUC)</translation></message>
    <message id="Encoding.windows-874"><source/><translation>泰文 (Windows)</translation></message>
    <message id="Encoding.windows-1250"><source/><translation>中歐語系 (Windows)</translation></message>
    <message id="Encoding.windows-1251"><source/><translation>西里爾文 (Windows)</translation></message>
    <message id="Encoding.windows-1252"><source/><translation>西歐語系 (Windows Latin 1)</translation></message>
    <message id="Encoding.windows-1253"><source/><translation>希臘文 (Windows)</translation></message>
    <message id="Encoding.windows-1254"><source/><translation>土耳其文 (Windows)</translation></message>
    <message id="Encoding.windows-1255"><source/><translation>希伯來文 (Windows)</translation></message>
    <message id="Encoding.windows-1256"><source/><translation>阿拉伯文 (Windows)</translation></message>
    <message id="Encoding.windows-1257"><source/><translation>波羅的海語系 (Windows)</translation></message>
    <message id="Encoding.windows-1258"><source/><translation>越南文 (Windows)</translation></message>
    <message id="Encoding.IBM437"><source/><translation>美國英文 (DOS)</translation></message>
    <message id="Encoding.IBM737"><source/><translation>希臘文 (DOS)</translation></message>
    <message id="Encoding.IBM775"><source/><translation>波羅的海語系 (DOS)</translation></message>
    <message id="Encoding.IBM850"><source/><translation>西歐語系 (DOS Latin 1)</translation></message>
    <message id="Encoding.IBM852"><source/><translation>中歐語系 (DOS)</translation></message>
    <message id="Encoding.IBM855"><source/><translation>西里爾文 (DOS)</translation></message>
    <message id="Encoding.IBM857"><source/><translation>土耳其文 (DOS)</translation></message>
    <message id="Encoding.IBM862"><source/><translation>希伯來文 (DOS)</translation></message>
    <message id="Encoding.IBM866"><source/><translation>俄文 (DOS)</translation></message>
    <message id="Encoding.ISO-8859-1"><source/><translation>西歐語系 (ISO Latin 1)</translation></message>
    <message id="Encoding.ISO-8859-2"><source/><translation>中歐語系 (ISO Latin 2)</translation></message>
    <message id="Encoding.ISO-8859-3"><source/><translation>南歐語系 (ISO Latin 3)</translation></message>
    <message id="Encoding.ISO-8859-4"><source/><translation>波羅的海語系 (ISO Latin 4)</translation></message>
    <message id="Encoding.ISO-8859-5"><source/><translation>西里爾文 (ISO 8859-5)</translation></message>
    <message id="Encoding.ISO-8859-6"><source/><translation>阿拉伯文 (ISO 8859-6)</translation></message>
    <message id="Encoding.ISO-8859-7"><source/><translation>希臘文 (ISO 8859-7)</translation></message>
    <message id="Encoding.ISO-8859-8"><source/><translation>希伯來文 (ISO 8859-8)</translation></message>
    <message id="Encoding.ISO-8859-9"><source/><translation>土耳其文 (ISO Latin 5)</translation></message>
    <message id="Encoding.ISO-8859-10"><source/><translation>北歐語系 (ISO Latin 6)</translation></message>
    <message id="Encoding.ISO-8859-13"><source/><translation>波羅的海語系 (ISO Latin 7)</translation></message>
    <message id="Encoding.ISO-8859-15"><source/><translation>西歐語系 (ISO Latin 9)</translation></message>
    <message id="Encoding.KOI8-R"><source/><translation>俄文 (KOI8-R)</translation></message>
    <message id="Encoding.KOI8-U"><source/><translation>烏克蘭文 (KOI8-U)</translation></message>
    <message id="Encoding.macintosh"><source/><translation>西歐語系 (Mac Roman)</translation></message>
    <message id="Encoding.x-mac-cyrillic"><source/><translation>西里爾文 (Mac)</translation></message>
    <message id="Select.Encoding.Input.Cancel"><source/><translation>取消</translation></message>
    <message id="Select.Encoding.Input.OK"><source/><translation>確定</translation></message>
    <message id="Select.Encoding.Message"><source/><translation>此壓縮檔未註明檔案名稱的編碼。請選擇顯示正確的一項。</translation></message>
    <message id="Select.Encoding.Title"><source/><translation>選擇檔案名稱編碼</translation></message>
</context>
</TS>
