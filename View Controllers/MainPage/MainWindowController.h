/*
 * Declares the window that holds the toolbar buttons and the main page, and offers the actions
 * that the menu shares with the toolbar.
 */
#pragma once

#include <QMainWindow>

#include <memory>

class MouseHoverSensitiveButton;
class PreferenceWindowController;
class QNViewController;

/// The main window: the toolbar above the main page.
class MainWindowController : public QMainWindow
{
    Q_OBJECT

public:
    MainWindowController();
    ~MainWindowController() override;

    void actionAdd();
    void actionOpenPreference();
    void feedbackAction();

    // The pointers are const because the widgets are made once in the constructor. The layouts
    // give them a parent, which deletes them.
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
    void moreToolsAction();
    void actionPassword();
    PreferenceWindowController &preferenceWindowController();

    // Null until the preferences are first opened, so go through preferenceWindowController()
    // instead of reading it directly.
    std::unique_ptr<PreferenceWindowController> m_preferenceWindowController;
};
