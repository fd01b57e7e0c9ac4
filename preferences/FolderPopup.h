#pragma once

#include "platform/Localization.h"
#include "platform/Setting.h"

#include <QWidget>

class QComboBox;
class QToolButton;

/// The pop-up for a setting that names a folder, with a button that shows the folder. Its items are "no folder", the
/// last folder that it has seen, if any, and one that asks for another.
class FolderPopup : public QWidget
{
    Q_OBJECT

public:
    struct Texts
    {
        TextKey none;
        TextKey selectNew;
        TextKey brokenLocation;
    };

    static constexpr int popupWidth = 320;

    FolderPopup(Setting<QString> setting, const Texts &texts);

    /// Shows the stored folder as it is now.
    void refresh();

signals:
    /// The user has picked a folder, new or remembered, and it is stored.
    void folderChosen();
    void chooserCancelled();

private:
    void applyChoice(int index);
    void chooseFolder();
    void storeFolder(const QString &path);
    void showRememberedFolder();

    Setting<QString> m_setting;
    TextKey m_brokenLocation;
    QComboBox *m_popup;
    QToolButton *m_revealButton;
    QString m_rememberedFolder;
};
