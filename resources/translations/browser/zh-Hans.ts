<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name></name>
    <message id="ArchiveEntriesView.DragAgain"><source/><translation>项目已准备好，请再次拖动以复制。</translation></message>
    <message id="ArchiveEntriesView.ListIncomplete"><source/><translation>列表不完整：压缩文件不完整或已损坏。</translation></message>
    <message id="ArchivePreviewViewController.ExtractSelected"><source/><translation>解压所选项目…</translation></message>
    <message id="ArchivePreviewViewController.FilePathTableColumn.Title"><source/><translation>大小</translation></message>
    <message id="ArchivePreviewViewController.NameColumn.Title"><source/><translation>名称</translation></message>
    <message id="ArchivePreviewViewController.Search.Placeholder"><source/><translation>输入文件名并按回车键</translation></message>
    <message id="ArchivePreviewViewController.SizeTableColumn.Title"><source/><translation>类型</translation></message>
    <message id="ArchivePreviewWindowController.toolbar.extractAll"><source/><translation>全部解压</translation></message>
    <message id="ArchivePreviewWindowController.toolbar.extractSelected"><source/><translation>解压所选</translation></message>
    <message id="ArchivePreviewWindowController.toolbar.filter"><source/><translation>按类型筛选</translation></message>
    <message id="ArchivePreviewWindowController.toolbar.search"><source/><translation>搜索</translation></message>
    <message id="EntryOutline.Name"><source/><translation>压缩包的内容</translation></message>
    <message id="FilterViewController.FileFilterOptions.all"><source/><translation>所有类型</translation></message>
    <message id="FilterViewController.FileFilterOptions.audio"><source/><translation>音频</translation></message>
    <message id="FilterViewController.FileFilterOptions.document"><source/><translation>文档</translation></message>
    <message id="FilterViewController.FileFilterOptions.image"><source/><translation>图片</translation></message>
    <message id="FilterViewController.FileFilterOptions.others"><source/><translation>其他</translation></message>
    <message id="FilterViewController.FileFilterOptions.video"><source/><translation>视频</translation></message>
    <message id="PreviewViewController.FolderHint"><source/><translation>选择一个文件以预览。</translation></message>
    <message id="PreviewViewController.Unreadable"><source/><translation>无法读取该压缩文件。它可能已损坏、已加密，或格式不受支持。</translation></message>
    <message id="WholeExtraction.LeftOut.Show"><source/><translation>显示已解压的文件</translation></message>
    <message id="WholeExtraction.LeftOut.Title"><source/><translation>未能解压整个压缩包。</translation></message>
</context>
</TS>
