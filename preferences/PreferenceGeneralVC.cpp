/*
 * Builds the general pane section by section. Most controls just store a setting, but some also
 * have an effect at once: the login helper, the app icon and the watch on the download folder are
 * told as soon as the user changes them, the last two through the shared `NotificationCenter`. A
 * new language is stored after the user has confirmed it, and then ends the program.
 */
#include "preferences/PreferenceGeneralVC.h"

#include "Common/notifications/NotificationCenter.h"
#include "Common/settings/QNDefaults.h"
#include "Common/utilities/LoginHelper.h"
#include "platform/widgets/Alert.h"
#include "platform/widgets/Labels.h"
#include "platform/widgets/Sheet.h"
#include "preferences/FolderPopup.h"
#include "preferences/NumberInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>

namespace {

constexpr int mostTasks = 10;

constexpr FolderPopup::Texts folderTexts{
    .none = "PreferenceGeneralVC.NSPopUpButton.menu.None"_key,
    .selectNew = "PreferenceGeneralVC.NSPopUpButton.menu.SelectNewLocaltion"_key,
    .brokenLocation = "PreferenceGeneralVC.NSPopUpButton.menu.BrokenLocation"_key,
};

// The pop-up has no parent yet; it gets one from the row that it is put into. Its width is that of
// the folder pop-up, so that their edges line up.
QComboBox *makePopup(const char *settingKey)
{
    auto *popup = new QComboBox;
    popup->setObjectName(settingKey);
    popup->setFixedWidth(FolderPopup::popupWidth);
    return popup;
}

} // namespace

// The language pop-up is made first because `addLanguageSection` fills it.
PreferenceGeneralVC::PreferenceGeneralVC() : m_languagePopupBtn(makePopup(Settings::language.key))
{
    addSystemSection();
    addOpeningSection();
    addDownloadSection();
    addTaskSection();
    addLanguageSection();
}

void PreferenceGeneralVC::addSystemSection()
{
    addSection("PreferenceGeneralVC.generalSystemSettingsSectionLabel"_key);
    QCheckBox *launch = addSwitch("PreferenceGeneralVC.generalSystemsSettingsSectionLaunchAtLoginLabel"_key,
                                  Settings::enableAutoLaunch);
    // Connected after `addSwitch` has made its own connection, so the setting is stored before the
    // login helper is switched.
    connect(launch, &QCheckBox::clicked, this, setLoginHelperEnabled);

    addSwitch("PreferenceGeneralVC.generalSystemsSettingsSectionEnableNotif"_key, Settings::sendNotification);

    QCheckBox *hide = addSwitch("PreferenceGeneralVC.generalSystemsSectionSettingsHideOnDockLabel"_key,
                                Settings::enableHideDockerIcon);
    connect(hide, &QCheckBox::clicked, &NotificationCenter::shared(), &NotificationCenter::hideAppIconChanged);
    addNote("PreferenceGeneralVC.HideOnDockNote"_key);
}

void PreferenceGeneralVC::addOpeningSection()
{
    QComboBox *popup = makePopup(Settings::addFileBehavior.key);
    popup->addItems({localized("PreferenceGeneralVC.generalAddFilesBeaviorAdd"_key),
                     localized("PreferenceGeneralVC.generalAddFilesBeaviorPreview"_key)});
    // The item's index is the stored value: 0 adds the files, 1 previews them. Any other stored
    // number shows as 0.
    popup->setCurrentIndex(QNDefaults::value(Settings::addFileBehavior) == 1 ? 1 : 0);
    connect(popup, &QComboBox::activated, this, [](int index) { QNDefaults::set(Settings::addFileBehavior, index); });

    addSection("PreferenceGeneralVC.generalAddFilesBeavior"_key);
    addRow({popup});
}

void PreferenceGeneralVC::addDownloadSection()
{
    addSection("PreferenceGeneralVC.generalDownloadSettingsSectionLabel"_key);
    QCheckBox *watch =
        addSwitch("PreferenceGeneralVC.generalEnableMonitorSettingsLabel"_key, Settings::monitorDownloadFolder);
    auto *folder = new FolderPopup(Settings::downloadFolder, folderTexts);
    addFolderPopup(folder);
    addNote("PreferenceGeneralVC.MonitorNote"_key);

    NotificationCenter *center = &NotificationCenter::shared();
    connect(folder, &FolderPopup::folderChosen, this, [watch, center] {
        // Stored as well as ticked: a box that shows the watch on over a setting that is off would watch nothing.
        QNDefaults::set(Settings::monitorDownloadFolder, true);
        // `setChecked` does not send `clicked`, the signal on which the box stores its setting.
        watch->setChecked(true);
        // Sent last, when the new folder and the watch setting are both stored, so a listener can
        // read them at once.
        emit center->downloadMonitorRequested();
    });
    // A cancelled chooser sends the same request, but leaves the watch setting as it was.
    connect(folder, &FolderPopup::chooserCancelled, center, &NotificationCenter::downloadMonitorRequested);
    connect(center, &NotificationCenter::QNMonitorFolderChanged, folder, &FolderPopup::refresh);
    // The watch can also change outside this pane. The box then reads the setting again, and as
    // `setChecked` sends no `clicked`, nothing is stored in return.
    connect(center, &NotificationCenter::QNMonitorStatusChanged, watch,
            [watch] { watch->setChecked(QNDefaults::value(Settings::monitorDownloadFolder)); });
}

void PreferenceGeneralVC::addTaskSection()
{
    auto *count = new NumberInput(Settings::maximumTasks, 1, mostTasks);
    QLabel *label = plainLabel(localized("PreferenceGeneralVC.generalConcurentSettingsMaxTasksDesc"_key));
    label->setBuddy(count);

    addSection("PreferenceGeneralVC.generalConcurentSettingsSectionLabel"_key);
    addRow({label, count});
    addNote("PreferenceGeneralVC.MaxTasksNote"_key);
}

void PreferenceGeneralVC::addLanguageSection()
{
    // The code goes along as the item's data, so that the choice does not depend on the text shown
    // or the order of the languages.
    for (const QString &code : Localization::languages())
        m_languagePopupBtn->addItem(localized("PreferenceGeneralVC.Language.OwnName"_key, code), code);
    showCurrentLanguage();
    connect(m_languagePopupBtn, &QComboBox::activated, this,
            [this] { confirmLanguageChange(m_languagePopupBtn->currentData().toString()); });

    addSection("PreferenceGeneralVC.Language"_key);
    addRow({m_languagePopupBtn});
}

void PreferenceGeneralVC::showCurrentLanguage()
{
    // A language that is not in the list gives the index -1, and the pop-up then shows no choice.
    m_languagePopupBtn->setCurrentIndex(m_languagePopupBtn->findData(QNDefaults::currentLanguage()));
}

void PreferenceGeneralVC::confirmLanguageChange(const QString &code)
{
    // Picking the language that is already in use asks nothing.
    if (code == QNDefaults::currentLanguage())
        return;

    QMessageBox *alert = makeAlert(QMessageBox::Information, localized("PreferenceGeneralVC.Language.Restart"_key));
    QPushButton *ok = alert->addButton(localized("Error.OK"_key), QMessageBox::AcceptRole);
    alert->addButton(localized("Error.Cancel"_key), QMessageBox::RejectRole);
    alert->setDefaultButton(ok);
    // `finished` comes however the alert is closed. Unless that was by OK, the pop-up, which
    // already shows the new language, goes back to the current one. The code is captured by value,
    // since this runs after the function has returned.
    connect(alert, &QDialog::finished, this, [this, alert, ok, code] {
        if (alert->clickedButton() != ok)
            return showCurrentLanguage();
        // Stored first, because `exit` ends the event loop and with it the run of the program.
        QNDefaults::setLanguage(code);
        QCoreApplication::exit();
    });
    presentSheet(alert, this);
}
