<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="ArchiveEntriesView.DragAgain"><source/><translation>The items are ready now. Drag them again to copy them.</translation></message>
    <message id="ArchiveEntriesView.ListIncomplete"><source/><translation>The list is incomplete: the archive is cut short or damaged.</translation></message>
    <message id="ArchivePreviewViewController.ExtractSelected"><source/><translation>Extract Selected…</translation></message>
    <message id="ArchivePreviewViewController.FilePathTableColumn.Title"><source/><translation>Size</translation></message>
    <message id="ArchivePreviewViewController.NameColumn.Title"><source/><translation>Name</translation></message>
    <message id="ArchivePreviewViewController.Search.Placeholder"><source/><translation>Type a file name and press Enter</translation></message>
    <message id="ArchivePreviewViewController.SizeTableColumn.Title"><source/><translation>Kind</translation></message>
    <message id="ArchivePreviewWindowController.toolbar.extractAll"><source/><translation>Extract All</translation></message>
    <message id="ArchivePreviewWindowController.toolbar.extractSelected"><source/><translation>Extract Selected</translation></message>
    <message id="ArchivePreviewWindowController.toolbar.filter"><source/><translation>Filter by kind</translation></message>
    <message id="ArchivePreviewWindowController.toolbar.search"><source/><translation>Search</translation></message>
    <message id="EntryOutline.Name"><source/><translation>Contents of the archive</translation></message>
    <message id="FilterViewController.FileFilterOptions.all"><source/><translation>All Kinds</translation></message>
    <message id="FilterViewController.FileFilterOptions.audio"><source/><translation>Audio</translation></message>
    <message id="FilterViewController.FileFilterOptions.document"><source/><translation>Documents</translation></message>
    <message id="FilterViewController.FileFilterOptions.image"><source/><translation>Images</translation></message>
    <message id="FilterViewController.FileFilterOptions.others"><source/><translation>Others</translation></message>
    <message id="FilterViewController.FileFilterOptions.video"><source/><translation>Videos</translation></message>
    <message id="PreviewViewController.FolderHint"><source/><translation>Select a file to preview it.</translation></message>
    <message id="PreviewViewController.Unreadable"><source/><translation>The archive could not be read. It may be damaged, encrypted or in a format that is not supported.</translation></message>
    <message id="WholeExtraction.LeftOut.Show"><source/><translation>Show the Extracted Files</translation></message>
    <message id="WholeExtraction.LeftOut.Title"><source/><translation>Not all of the archive could be extracted.</translation></message>
</context>
</TS>
