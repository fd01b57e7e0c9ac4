<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="About.Version"><source/><translation>Version %1</translation></message>
    <message id="Extracting.Error.CutShort"><source/><translation>The archive is cut short, and what followed the cut is missing. Continue with the files before it?</translation></message>
    <message id="Extracting.Error.Continue"><source/><translation>Continue</translation></message>
    <message id="Extracting.Error.Message"><source/><translation>“%1” in this archive could not be extracted. Continue with the other files?</translation></message>
    <message id="HUD.message.CompressingCanNotRemove"><source/><translation>An archive cannot be removed while it is being made.</translation></message>
    <message id="HUD.message.cannotOpenLocation"><source/><translation>“%1” cannot be opened: it has no path on this computer.</translation></message>
    <message id="HUD.message.deleteFailed"><source/><translation>The file could not be moved to the Trash.</translation></message>
    <message id="HUD.message.deleteSuccessfully"><source/><translation>The file has been moved to the Trash.</translation></message>
    <message id="HUD.message.undecodableName"><source/><translation>The name “%1” is not in UTF-8. Rename the item and try again.</translation></message>
    <message id="ICP"><source/><translation>ICP filing</translation></message>
    <message id="MainMenu.about"><source/><translation>About Velmo Crateon</translation></message>
    <message id="MainMenu.addFiles"><source/><translation>Add Files…</translation></message>
    <message id="MainMenu.bringAllToFront"><source/><translation>Bring All to Front</translation></message>
    <message id="MainMenu.close"><source/><translation>Close Window</translation></message>
    <message id="MainMenu.file"><source/><translation>File</translation></message>
    <message id="MainMenu.hideApp"><source/><translation>Hide Velmo Crateon</translation></message>
    <message id="MainMenu.hideOthers"><source/><translation>Hide Other Windows</translation></message>
    <message id="MainMenu.minimize"><source/><translation>Minimize</translation></message>
    <message id="MainMenu.preference"><source/><translation>Settings…</translation></message>
    <message id="MainMenu.quitApp"><source/><translation>Quit</translation></message>
    <message id="MainMenu.showAll"><source/><translation>Show All Windows</translation></message>
    <message id="MainMenu.window"><source/><translation>Window</translation></message>
    <message id="MainMenu.zoom"><source/><translation>Maximize or Restore</translation></message>
    <message id="MainWindowController.Toolbar.AddFile"><source/><translation>Add Files</translation></message>
    <message id="MainWindowController.Toolbar.Feedback"><source/><translation>Feedback</translation></message>
    <message id="MainWindowController.Toolbar.MoreTools"><source/><translation>More Tools</translation></message>
    <message id="MainWindowController.Toolbar.Passwords"><source/><translation>Passwords</translation></message>
    <message id="MainWindowController.Toolbar.RemoveFile"><source/><translation>Remove</translation></message>
    <message id="MainWindowController.Toolbar.Settings"><source/><translation>Settings</translation></message>
    <message id="MainWindowController.Toolbar.Tips"><source/><translation>Tips</translation></message>
    <message id="MainWindowController.Window.title"><source/><translation>Velmo Crateon</translation></message>
    <message id="OpenPanel.ExtractHere"><source/><translation>Extract Here</translation></message>
    <message id="OpenPanel.GrantAccess"><source/><translation>Allow</translation></message>
    <message id="OpenPanel.SelectExtractLocation.Message"><source/><translation>Choose the folder to extract into.</translation></message>
    <message id="OpenPanel.SelectFolderForRead.Message"><source/><translation>Choose this folder to let Velmo Crateon read the files in it.</translation></message>
    <message id="PasswordStore.Damaged"><source/><translation>Your saved passwords could not be read: the file that holds them is damaged.</translation></message>
    <message id="PasswordStore.Damaged.Detail"><source/><translation>Set it aside to start anew. It is kept beside the new one under another name, so that it can still be rescued. Until then, passwords saved now are kept only until you quit.</translation></message>
    <message id="PasswordStore.NotNow"><source/><translation>Not Now</translation></message>
    <message id="PasswordStore.SetAside"><source/><translation>Set Aside and Start Anew</translation></message>
    <message id="QNActionCell.Status.Cancelled"><source/><translation>Cancelled</translation></message>
    <message id="QNActionCell.Status.Compressing"><source/><translation>Compressing…</translation></message>
    <message id="QNActionCell.Status.Parsing"><source/><translation>Parsing File...</translation></message>
    <message id="QNFileListViewController.ActionsTableColumn.Title"><source/><translation>Status</translation></message>
    <message id="QNFileListViewController.FilePathTableColumn.Title"><source/><translation>Size</translation></message>
    <message id="QNFileListViewController.NameColumn.Title"><source/><translation>Name</translation></message>
    <message id="QNFileListViewController.PathTableColumn.Title"><source/><translation>Path</translation></message>
    <message id="QNFileListViewController.SizeTableColumn.Title"><source/><translation>Kind</translation></message>
    <message id="QNFileListViewController.contextualMenu.PrevcontextualMenuDeleteOrignalFileiew"><source/><translation>Move to Trash</translation></message>
    <message id="QNFileListViewController.contextualMenu.contextualMenuPreview"><source/><translation>Preview</translation></message>
    <message id="QNFileListViewController.contextualMenu.contextualMenuRemoveFromList"><source/><translation>Remove from List</translation></message>
    <message id="QNFileListViewController.contextualMenu.contextualMenuShowInFinder"><source/><translation>Show in File Manager</translation></message>
    <message id="QNFooterViewController.footer.referIOS"><source/><translation>Get the phone app</translation></message>
    <message id="QNViewController.extracting.extractedOfKnownTotalNum"><source/><translation>%CUR% of %TOT%</translation></message>
    <message id="QNViewController.extracting.extractedOfUnknownTotalNum"><source/><translation>%1 extracted</translation></message>
    <message id="PasswordStore.CannotBeLoaded"><source/><translation>Your saved passwords could not be read. The file that holds them has been left as it is, and passwords saved now are kept only until you quit.</translation></message>
</context>
</TS>
