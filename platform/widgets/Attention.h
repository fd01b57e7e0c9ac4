#pragma once

class QDialog;
class QWidget;

/// Brings the widget's window to the front with the focus, for what the user must see now. Where the window manager
/// keeps a program in the background from doing so, the window's task-bar entry asks for attention instead.
void comeForward(QWidget &widget);

/// As `presentSheet`, for a question that a job waits on. Its window comes forward when the sheet opens, and once more
/// if a file manager, asked meanwhile to show a result, takes the focus from it.
void presentWaitingSheet(QDialog *sheet, QWidget *host);

/// For `Workspace::reveal`: the file manager's window will soon open over ours.
void noteFileManagerComing();
