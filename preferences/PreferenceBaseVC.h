#pragma once

#include "platform/Localization.h"
#include "platform/Setting.h"

#include <QWidget>

class FolderPopup;
class QCheckBox;
class QGridLayout;
class QLabel;
class QVBoxLayout;
class SettingsStore;

/// A pane of the preferences: sections with a title on the left and their rows on the right. Controls store their
/// setting at once, and carry its key as their object name.
class PreferenceBaseVC : public QWidget
{
    Q_OBJECT

public:
    static constexpr int paneWidth = 660;

signals:
    /// The pane comes into view or its window to the front, and settings may have been changed elsewhere.
    void viewWillAppear();

protected:
    enum class CheckedMeans { On, Off };

    PreferenceBaseVC();
    bool event(QEvent *event) override;

    /// Later rows go into this section.
    void addSection(TextKey title);
    /// The widgets side by side, from the left.
    void addRow(std::initializer_list<QWidget *> widgets);
    /// A widget as wide as the section.
    void addWideRow(QWidget *widget);
    void addFolderPopup(FolderPopup *popup);
    /// An explanation of the row above.
    QLabel *addNote(TextKey text);

    /// A check box for a setting of the standard suite. It has stored the setting before anyone else hears `clicked`.
    QCheckBox *addSwitch(TextKey title, Setting<bool> setting);
    QCheckBox *addSwitch(TextKey title, SettingsStore &suite, Setting<bool> setting, CheckedMeans meaning);

private:
    QGridLayout *m_grid;
    QVBoxLayout *m_section = nullptr;
    QLabel *m_sectionTitle = nullptr;
    int m_noteIndent = 0;
};
