#pragma once

#include <QMainWindow>

class MouseHoverSensitiveButton;
class QNViewController;

/// The main window: the toolbar above the main page.
class MainWindowController : public QMainWindow
{
    Q_OBJECT

public:
    MainWindowController();

    void actionAdd();
    void feedbackAction();

    MouseHoverSensitiveButton *const addFileButton;
    MouseHoverSensitiveButton *const deleteFileButton;
    MouseHoverSensitiveButton *const tipsButton;
    MouseHoverSensitiveButton *const moreToolsButton;
    MouseHoverSensitiveButton *const feedbackButton;
    MouseHoverSensitiveButton *const passwordButton;
    MouseHoverSensitiveButton *const settingsButton;
    QNViewController *const qnViewController;

private:
    QLayout *layoutToolbar();
    void deleteAction();
};
