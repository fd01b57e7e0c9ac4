#include "preferences/PreferencePermissionVC.h"

#include "Common/grants/QNBookMarkCacher.h"
#include "Common/shared/SharedSuite.h"
#include "View Controllers/Dialogs/FolderAccess.h"
#include "preferences/FinderExtension.h"
#include "preferences/PreferenceList.h"

#include <QDir>
#include <QPushButton>

namespace {

constexpr std::pair<TextKey, Setting<bool>> menuSwitches[] = {
    {"PreferencePermissionVC.permissionSettingsForEnableContexualMenuShowExtractionLabel"_key,
     SharedSuite::hideActionExtract},
    {"PreferencePermissionVC.permissionSettingsForEnableContexualMenuShowCompressionLabel"_key,
     SharedSuite::hideActionCompress},
    {"PreferencePermissionVC.permissionSettingsForEnableContexualMenuShowPreviewArchiveLabel"_key,
     SharedSuite::hideActionPreview},
};

bool isHomeFolder(const QString &path)
{
    return path == QDir::homePath();
}

bool isHomeFolderGranted()
{
    return QNBookMarkCacher::shared().accessBookMark(QUrl::fromLocalFile(QDir::homePath()));
}

/// Where this desktop mounts drives.
QString externalVolumeFolder()
{
    return QFileInfo::exists("/run/media") ? "/run/media" : "/media";
}

} // namespace

PreferencePermissionVC::PreferencePermissionVC()
    : m_enableHomeFolderBtn(new QPushButton), m_enableExternalVolumeBtn(new QPushButton),
      m_volumeTableView(new PreferenceList("PreferencePermissionVC.NoVolumes"_key, 4))
{
    addFolderSection();
    addMenuSection();
    showGrants();
    connect(this, &PreferenceBaseVC::viewWillAppear, this, &PreferencePermissionVC::showGrants);
}

void PreferencePermissionVC::addFolderSection()
{
    addSection("PreferencePermissionVC.permissionSettingsForFolderAccessSectionLabel"_key);
    addRow({m_enableHomeFolderBtn});
    addNote("PreferencePermissionVC.permissionSettingsForFolderAccessDescLabel"_key);
    addWideRow(m_volumeTableView);
    addRow({m_enableExternalVolumeBtn});

    connect(m_volumeTableView, &QListWidget::itemSelectionChanged, this,
            &PreferencePermissionVC::updateExternalVolumeButton);
    connect(m_enableHomeFolderBtn, &QPushButton::clicked, this, &PreferencePermissionVC::toggleHomeFolderAccess);
    connect(m_enableExternalVolumeBtn, &QPushButton::clicked, this,
            &PreferencePermissionVC::toggleExternalVolumeAccess);
}

void PreferencePermissionVC::addMenuSection()
{
    addSection("PreferencePermissionVC.permissionSettingsForEnableContexualMenuSectionLabel"_key);
    for (const auto &[title, setting] : menuSwitches)
        addSwitch(title, sharedSuite(), setting, CheckedMeans::Off);

    auto *install = new QPushButton(localized("PreferencePermissionVC.selectExtensionBtn"_key));
    addRow({install});
    connect(install, &QPushButton::clicked, this, [this] { FinderExtension::showExtensionManagementInterface(this); });
    connect(this, &PreferenceBaseVC::viewWillAppear, install,
            [install] { install->setEnabled(!FinderExtension::isExtensionEnabled()); });
}

void PreferencePermissionVC::showGrants()
{
    m_enableHomeFolderBtn->setText(localized(isHomeFolderGranted() ? "PreferencePermissionVC.disableHomeFolderBtn"_key
                                                                   : "PreferencePermissionVC.enableHomeFolderBtn"_key));
    m_volumeTableView->setTexts(QNBookMarkCacher::shared().externalVolumeBookMarkPaths());
    updateExternalVolumeButton();
}

void PreferencePermissionVC::updateExternalVolumeButton()
{
    m_enableExternalVolumeBtn->setText(localized(m_volumeTableView->selectedItems().isEmpty()
                                                     ? "PreferencePermissionVC.enableExternalVolumeBtn"_key
                                                     : "PreferencePermissionVC.disableExternalVolumeBtn"_key));
}

void PreferencePermissionVC::toggleHomeFolderAccess()
{
    if (!isHomeFolderGranted())
        return requestGrant(QDir::homePath(), isHomeFolder);
    QNBookMarkCacher::shared().removeBookMark(QDir::homePath());
    showGrants();
}

void PreferencePermissionVC::toggleExternalVolumeAccess()
{
    const QString selected = m_volumeTableView->selectedText();
    if (selected.isEmpty())
        return requestGrant(externalVolumeFolder(), QNBookMarkCacher::isOnExternalVolume);
    QNBookMarkCacher::shared().removeBookMark(selected);
    showGrants();
}

void PreferencePermissionVC::requestGrant(const QString &startFolder, bool (*isWanted)(const QString &path))
{
    const auto grant = [this, isWanted](const std::optional<QUrl> &folder) {
        if (folder && isWanted(folder->toLocalFile()))
            QNBookMarkCacher::shared().store({*folder});
        showGrants();
    };
    requestFolderAccess(this, QUrl::fromLocalFile(startFolder), {},
                        localized("PreferencePermissionVC.OpenPannel.Prompt"_key), grant, NewFolders::Forbidden);
}
