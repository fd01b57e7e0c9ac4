<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Encoding.UTF-8"><source/><translation>Unicode (UTF-8)</translation></message>
    <message id="Encoding.Shift_JIS"><source/><translation>Japanese (Shift JIS)</translation></message>
    <message id="Encoding.EUC-JP"><source/><translation>Japanese (EUC)</translation></message>
    <message id="Encoding.GB18030"><source/><translation>Simplified Chinese (GB 18030)</translation></message>
    <message id="Encoding.Big5"><source/><translation>Traditional Chinese (Big 5)</translation></message>
    <message id="Encoding.Big5-HKSCS"><source/><translation>Traditional Chinese (Big 5 HKSCS)</translation></message>
    <message id="Encoding.EUC-TW"><source/><translation>Traditional Chinese (EUC)</translation></message>
    <message id="Encoding.EUC-KR"><source/><translation>Korean (EUC)</translation></message>
    <message id="Encoding.windows-874"><source/><translation>Thai (Windows)</translation></message>
    <message id="Encoding.windows-1250"><source/><translation>Central European (Windows)</translation></message>
    <message id="Encoding.windows-1251"><source/><translation>Cyrillic (Windows)</translation></message>
    <message id="Encoding.windows-1252"><source/><translation>Western (Windows Latin 1)</translation></message>
    <message id="Encoding.windows-1253"><source/><translation>Greek (Windows)</translation></message>
    <message id="Encoding.windows-1254"><source/><translation>Turkish (Windows)</translation></message>
    <message id="Encoding.windows-1255"><source/><translation>Hebrew (Windows)</translation></message>
    <message id="Encoding.windows-1256"><source/><translation>Arabic (Windows)</translation></message>
    <message id="Encoding.windows-1257"><source/><translation>Baltic (Windows)</translation></message>
    <message id="Encoding.windows-1258"><source/><translation>Vietnamese (Windows)</translation></message>
    <message id="Encoding.IBM437"><source/><translation>US English (DOS)</translation></message>
    <message id="Encoding.IBM737"><source/><translation>Greek (DOS)</translation></message>
    <message id="Encoding.IBM775"><source/><translation>Baltic (DOS)</translation></message>
    <message id="Encoding.IBM850"><source/><translation>Western (DOS Latin 1)</translation></message>
    <message id="Encoding.IBM852"><source/><translation>Central European (DOS)</translation></message>
    <message id="Encoding.IBM855"><source/><translation>Cyrillic (DOS)</translation></message>
    <message id="Encoding.IBM857"><source/><translation>Turkish (DOS)</translation></message>
    <message id="Encoding.IBM862"><source/><translation>Hebrew (DOS)</translation></message>
    <message id="Encoding.IBM866"><source/><translation>Russian (DOS)</translation></message>
    <message id="Encoding.ISO-8859-1"><source/><translation>Western (ISO Latin 1)</translation></message>
    <message id="Encoding.ISO-8859-2"><source/><translation>Central European (ISO Latin 2)</translation></message>
    <message id="Encoding.ISO-8859-3"><source/><translation>Southern European (ISO Latin 3)</translation></message>
    <message id="Encoding.ISO-8859-4"><source/><translation>Baltic (ISO Latin 4)</translation></message>
    <message id="Encoding.ISO-8859-5"><source/><translation>Cyrillic (ISO 8859-5)</translation></message>
    <message id="Encoding.ISO-8859-6"><source/><translation>Arabic (ISO 8859-6)</translation></message>
    <message id="Encoding.ISO-8859-7"><source/><translation>Greek (ISO 8859-7)</translation></message>
    <message id="Encoding.ISO-8859-8"><source/><translation>Hebrew (ISO 8859-8)</translation></message>
    <message id="Encoding.ISO-8859-9"><source/><translation>Turkish (ISO Latin 5)</translation></message>
    <message id="Encoding.ISO-8859-10"><source/><translation>Nordic (ISO Latin 6)</translation></message>
    <message id="Encoding.ISO-8859-13"><source/><translation>Baltic (ISO Latin 7)</translation></message>
    <message id="Encoding.ISO-8859-15"><source/><translation>Western (ISO Latin 9)</translation></message>
    <message id="Encoding.KOI8-R"><source/><translation>Russian (KOI8-R)</translation></message>
    <message id="Encoding.KOI8-U"><source/><translation>Ukrainian (KOI8-U)</translation></message>
    <message id="Encoding.macintosh"><source/><translation>Western (Mac Roman)</translation></message>
    <message id="Encoding.x-mac-cyrillic"><source/><translation>Cyrillic (Mac)</translation></message>
    <message id="Select.Encoding.Input.Cancel"><source/><translation>Cancel</translation></message>
    <message id="Select.Encoding.Input.OK"><source/><translation>OK</translation></message>
    <message id="Select.Encoding.Message"><source/><translation>This archive does not say how its names are written. Choose the line that reads correctly.</translation></message>
    <message id="Select.Encoding.Title"><source/><translation>Choose the encoding of the file names</translation></message>
</context>
</TS>
