<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name></name>
    <message id="ArchiveEntriesView.DragAgain"><source/><translation>項目已準備好，請再次拖曳以複製。</translation></message>
    <message id="ArchiveEntriesView.ListIncomplete"><source/><translation>清單不完整：壓縮檔不完整或已損毀。</translation></message>
    <message id="ArchivePreviewViewController.ExtractSelected"><source/><translation>解壓縮所選項目…</translation></message>
    <message id="ArchivePreviewViewController.FilePathTableColumn.Title"><source/><translation>大小</translation></message>
    <message id="ArchivePreviewViewController.NameColumn.Title"><source/><translation>名稱</translation></message>
    <message id="ArchivePreviewViewController.Search.Placeholder"><source/><translation>輸入檔案名稱並按 Enter 鍵</translation></message>
    <message id="ArchivePreviewViewController.SizeTableColumn.Title"><source/><translation>類型</translation></message>
    <message id="ArchivePreviewWindowController.toolbar.extractAll"><source/><translation>全部解壓縮</translation></message>
    <message id="ArchivePreviewWindowController.toolbar.extractSelected"><source/><translation>解壓縮所選</translation></message>
    <message id="ArchivePreviewWindowController.toolbar.filter"><source/><translation>依類型篩選</translation></message>
    <message id="ArchivePreviewWindowController.toolbar.search"><source/><translation>搜尋</translation></message>
    <message id="EntryOutline.Name"><source/><translation>壓縮檔的內容</translation></message>
    <message id="FilterViewController.FileFilterOptions.all"><source/><translation>所有類型</translation></message>
    <message id="FilterViewController.FileFilterOptions.audio"><source/><translation>音訊</translation></message>
    <message id="FilterViewController.FileFilterOptions.document"><source/><translation>文件</translation></message>
    <message id="FilterViewController.FileFilterOptions.image"><source/><translation>圖片</translation></message>
    <message id="FilterViewController.FileFilterOptions.others"><source/><translation>其他</translation></message>
    <message id="FilterViewController.FileFilterOptions.video"><source/><translation>影片</translation></message>
    <message id="PreviewViewController.FolderHint"><source/><translation>選取一個檔案以預覽。</translation></message>
    <message id="PreviewViewController.Unreadable"><source/><translation>無法讀取此壓縮檔。它可能已損毀、已加密，或格式不受支援。</translation></message>
    <message id="WholeExtraction.LeftOut.Show"><source/><translation>顯示已解壓縮的檔案</translation></message>
    <message id="WholeExtraction.LeftOut.Title"><source/><translation>未能解壓縮整個壓縮檔。</translation></message>
</context>
</TS>
