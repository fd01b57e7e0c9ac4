#pragma once

#include <QButtonGroup>
#include <QHash>
#include <QWidget>

class PaneStage;

/// The row of tabs and the pane of the selected one. A pane is made when it is first shown, so that nothing asks the
/// keyring before the user has come to the passwords.
class PreferenceTabViewController : public QWidget
{
    Q_OBJECT

public:
    enum Tab { General, Extraction, Compression, Password, Permission };

    PreferenceTabViewController();

    /// Also titles the window after the tab.
    void selectTab(Tab tab);

private:
    QButtonGroup m_buttons;
    PaneStage *m_stage;
    QHash<Tab, QWidget *> m_panes;
};
