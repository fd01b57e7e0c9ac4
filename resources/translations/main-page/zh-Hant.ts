<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name></name>
    <message id="About.Version"><source/><translation>版本 %1</translation></message>
    <message id="Extracting.Error.CutShort"><source/><translation>壓縮檔不完整，截斷之後的內容缺失。要繼續解壓縮截斷之前的檔案嗎？</translation></message>
    <message id="Extracting.Error.Continue"><source/><translation>繼續</translation></message>
    <message id="Extracting.Error.Message"><source/><translation>壓縮檔中的「%1」無法解壓縮。要繼續解壓縮其餘檔案嗎？</translation></message>
    <message id="HUD.message.CompressingCanNotRemove"><source/><translation>壓縮檔正在建立，暫時無法移除。</translation></message>
    <message id="HUD.message.cannotOpenLocation"><source/><translation>無法開啟「%1」：它在這台電腦上沒有路徑。</translation></message>
    <message id="HUD.message.deleteFailed"><source/><translation>無法將檔案移至垃圾桶。</translation></message>
    <message id="HUD.message.deleteSuccessfully"><source/><translation>已將檔案移至垃圾桶。</translation></message>
    <message id="HUD.message.undecodableName"><source/><translation>名稱「%1」不是 UTF-8 編碼。請重新命名後再試。</translation></message>
    <message id="ICP"><source/><translation>ICP 備案查詢</translation></message>
    <message id="MainMenu.about"><source/><translation>關於 Velmo Crateon</translation></message>
    <message id="MainMenu.addFiles"><source/><translation>加入檔案…</translation></message>
    <message id="MainMenu.bringAllToFront"><source/><translation>將所有視窗移至最前</translation></message>
    <message id="MainMenu.close"><source/><translation>關閉視窗</translation></message>
    <message id="MainMenu.file"><source/><translation>檔案</translation></message>
    <message id="MainMenu.hideApp"><source/><translation>隱藏 Velmo Crateon</translation></message>
    <message id="MainMenu.hideOthers"><source/><translation>隱藏其他視窗</translation></message>
    <message id="MainMenu.minimize"><source/><translation>最小化</translation></message>
    <message id="MainMenu.preference"><source/><translation>設定…</translation></message>
    <message id="MainMenu.quitApp"><source/><translation>結束</translation></message>
    <message id="MainMenu.showAll"><source/><translation>顯示所有視窗</translation></message>
    <message id="MainMenu.window"><source/><translation>視窗</translation></message>
    <message id="MainMenu.zoom"><source/><translation>最大化或還原</translation></message>
    <message id="MainWindowController.Toolbar.AddFile"><source/><translation>加入檔案</translation></message>
    <message id="MainWindowController.Toolbar.Feedback"><source/><translation>意見回饋</translation></message>
    <message id="MainWindowController.Toolbar.MoreTools"><source/><translation>更多工具</translation></message>
    <message id="MainWindowController.Toolbar.Passwords"><source/><translation>密碼</translation></message>
    <message id="MainWindowController.Toolbar.RemoveFile"><source/><translation>移除</translation></message>
    <message id="MainWindowController.Toolbar.Settings"><source/><translation>設定</translation></message>
    <message id="MainWindowController.Toolbar.Tips"><source/><translation>使用技巧</translation></message>
    <message id="MainWindowController.Window.title"><source/><translation>Velmo Crateon</translation></message>
    <message id="OpenPanel.ExtractHere"><source/><translation>解壓縮到此處</translation></message>
    <message id="OpenPanel.GrantAccess"><source/><translation>允許</translation></message>
    <message id="OpenPanel.SelectExtractLocation.Message"><source/><translation>請選擇要解壓縮到哪個資料夾。</translation></message>
    <message id="OpenPanel.SelectFolderForRead.Message"><source/><translation>請選擇此資料夾，以允許 Velmo Crateon 讀取其中的檔案。</translation></message>
    <message id="PasswordStore.Damaged"><source/><translation>無法讀取已儲存的密碼：儲存密碼的檔案已損毀。</translation></message>
    <message id="PasswordStore.Damaged.Detail"><source/><translation>將它移到一旁即可重新開始。它會以另一個名稱保留在新檔案旁邊，日後仍可挽救。在此之前，現在儲存的密碼只保留到結束程式為止。</translation></message>
    <message id="PasswordStore.NotNow"><source/><translation>稍後再說</translation></message>
    <message id="PasswordStore.SetAside"><source/><translation>移到一旁並重新開始</translation></message>
    <message id="QNActionCell.Status.Cancelled"><source/><translation>已取消</translation></message>
    <message id="QNActionCell.Status.Compressing"><source/><translation>正在壓縮…</translation></message>
    <message id="QNActionCell.Status.Parsing"><source/><translation>正在解析檔案…</translation></message>
    <message id="QNFileListViewController.ActionsTableColumn.Title"><source/><translation>狀態</translation></message>
    <message id="QNFileListViewController.FilePathTableColumn.Title"><source/><translation>大小</translation></message>
    <message id="QNFileListViewController.NameColumn.Title"><source/><translation>名稱</translation></message>
    <message id="QNFileListViewController.PathTableColumn.Title"><source/><translation>路徑</translation></message>
    <message id="QNFileListViewController.SizeTableColumn.Title"><source/><translation>類型</translation></message>
    <message id="QNFileListViewController.contextualMenu.PrevcontextualMenuDeleteOrignalFileiew"><source/><translation>移至垃圾桶</translation></message>
    <message id="QNFileListViewController.contextualMenu.contextualMenuPreview"><source/><translation>預覽</translation></message>
    <message id="QNFileListViewController.contextualMenu.contextualMenuRemoveFromList"><source/><translation>從列表中移除</translation></message>
    <message id="QNFileListViewController.contextualMenu.contextualMenuShowInFinder"><source/><translation>在檔案管理員中顯示</translation></message>
    <message id="QNFooterViewController.footer.referIOS"><source/><translation>取得手機版</translation></message>
    <message id="QNViewController.extracting.extractedOfKnownTotalNum"><source/><translation>%CUR% / %TOT% 項</translation></message>
    <message id="QNViewController.extracting.extractedOfUnknownTotalNum"><source/><translation>已解壓縮 %1 項</translation></message>
    <message id="PasswordStore.CannotBeLoaded"><source/><translation>無法讀取已儲存的密碼。儲存密碼的檔案保持原樣，現在儲存的密碼只保留到結束程式為止。</translation></message>
</context>
</TS>
