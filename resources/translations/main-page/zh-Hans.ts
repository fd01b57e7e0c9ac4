<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name></name>
    <message id="About.Version"><source/><translation>版本 %1</translation></message>
    <message id="Extracting.Error.CutShort"><source/><translation>压缩包不完整，截断之后的内容缺失。要继续解压截断之前的文件吗？</translation></message>
    <message id="Extracting.Error.Continue"><source/><translation>继续</translation></message>
    <message id="Extracting.Error.Message"><source/><translation>压缩包中的“%1”无法解压。要继续解压其余文件吗？</translation></message>
    <message id="HUD.message.CompressingCanNotRemove"><source/><translation>压缩包正在创建，暂时无法移除。</translation></message>
    <message id="HUD.message.cannotOpenLocation"><source/><translation>无法打开“%1”：它在这台电脑上没有路径。</translation></message>
    <message id="HUD.message.deleteFailed"><source/><translation>无法将文件移到回收站。</translation></message>
    <message id="HUD.message.deleteSuccessfully"><source/><translation>已将文件移到回收站。</translation></message>
    <message id="HUD.message.undecodableName"><source/><translation>名称“%1”不是 UTF-8 编码。请重命名后再试。</translation></message>
    <message id="ICP"><source/><translation>ICP 备案查询</translation></message>
    <message id="MainMenu.about"><source/><translation>关于 Velmo Crateon</translation></message>
    <message id="MainMenu.addFiles"><source/><translation>添加文件…</translation></message>
    <message id="MainMenu.bringAllToFront"><source/><translation>前置全部窗口</translation></message>
    <message id="MainMenu.close"><source/><translation>关闭窗口</translation></message>
    <message id="MainMenu.file"><source/><translation>文件</translation></message>
    <message id="MainMenu.hideApp"><source/><translation>隐藏 Velmo Crateon</translation></message>
    <message id="MainMenu.hideOthers"><source/><translation>隐藏其他窗口</translation></message>
    <message id="MainMenu.minimize"><source/><translation>最小化</translation></message>
    <message id="MainMenu.preference"><source/><translation>设置…</translation></message>
    <message id="MainMenu.quitApp"><source/><translation>退出</translation></message>
    <message id="MainMenu.showAll"><source/><translation>显示所有窗口</translation></message>
    <message id="MainMenu.window"><source/><translation>窗口</translation></message>
    <message id="MainMenu.zoom"><source/><translation>最大化或还原</translation></message>
    <message id="MainWindowController.Toolbar.AddFile"><source/><translation>添加文件</translation></message>
    <message id="MainWindowController.Toolbar.Feedback"><source/><translation>反馈</translation></message>
    <message id="MainWindowController.Toolbar.MoreTools"><source/><translation>更多工具</translation></message>
    <message id="MainWindowController.Toolbar.Passwords"><source/><translation>密码</translation></message>
    <message id="MainWindowController.Toolbar.RemoveFile"><source/><translation>移除</translation></message>
    <message id="MainWindowController.Toolbar.Settings"><source/><translation>设置</translation></message>
    <message id="MainWindowController.Toolbar.Tips"><source/><translation>使用技巧</translation></message>
    <message id="MainWindowController.Window.title"><source/><translation>Velmo Crateon</translation></message>
    <message id="OpenPanel.ExtractHere"><source/><translation>解压到此处</translation></message>
    <message id="OpenPanel.GrantAccess"><source/><translation>允许</translation></message>
    <message id="OpenPanel.SelectExtractLocation.Message"><source/><translation>请选择解压到哪个文件夹。</translation></message>
    <message id="OpenPanel.SelectFolderForRead.Message"><source/><translation>请选择此文件夹，以允许 Velmo Crateon 读取其中的文件。</translation></message>
    <message id="PasswordStore.Damaged"><source/><translation>无法读取已保存的密码：保存密码的文件已损坏。</translation></message>
    <message id="PasswordStore.Damaged.Detail"><source/><translation>将它移到一旁即可重新开始。它会以另一个名称保留在新文件旁边，日后仍可挽救。在此之前，现在保存的密码只保留到退出为止。</translation></message>
    <message id="PasswordStore.NotNow"><source/><translation>以后再说</translation></message>
    <message id="PasswordStore.SetAside"><source/><translation>移到一旁并重新开始</translation></message>
    <message id="QNActionCell.Status.Cancelled"><source/><translation>已取消</translation></message>
    <message id="QNActionCell.Status.Compressing"><source/><translation>正在压缩…</translation></message>
    <message id="QNActionCell.Status.Parsing"><source/><translation>正在解析文件…</translation></message>
    <message id="QNFileListViewController.ActionsTableColumn.Title"><source/><translation>状态</translation></message>
    <message id="QNFileListViewController.FilePathTableColumn.Title"><source/><translation>大小</translation></message>
    <message id="QNFileListViewController.NameColumn.Title"><source/><translation>名称</translation></message>
    <message id="QNFileListViewController.PathTableColumn.Title"><source/><translation>路径</translation></message>
    <message id="QNFileListViewController.SizeTableColumn.Title"><source/><translation>类型</translation></message>
    <message id="QNFileListViewController.contextualMenu.PrevcontextualMenuDeleteOrignalFileiew"><source/><translation>移到回收站</translation></message>
    <message id="QNFileListViewController.contextualMenu.contextualMenuPreview"><source/><translation>预览</translation></message>
    <message id="QNFileListViewController.contextualMenu.contextualMenuRemoveFromList"><source/><translation>从列表中移除</translation></message>
    <message id="QNFileListViewController.contextualMenu.contextualMenuShowInFinder"><source/><translation>在文件管理器中显示</translation></message>
    <message id="QNFooterViewController.footer.referIOS"><source/><translation>获取手机版</translation></message>
    <message id="QNViewController.extracting.extractedOfKnownTotalNum"><source/><translation>%CUR% / %TOT% 项</translation></message>
    <message id="QNViewController.extracting.extractedOfUnknownTotalNum"><source/><translation>已解压 %1 项</translation></message>
    <message id="PasswordStore.CannotBeLoaded"><source/><translation>无法读取已保存的密码。保存密码的文件保持原样，现在保存的密码只保留到退出为止。</translation></message>
</context>
</TS>
