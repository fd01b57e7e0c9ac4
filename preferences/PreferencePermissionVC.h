#pragma once

#include "preferences/PreferenceBaseVC.h"

class PreferenceList;
class QPushButton;

/// Standing folder grants, and our entries in the file manager's menu.
class PreferencePermissionVC : public PreferenceBaseVC
{
    Q_OBJECT

public:
    PreferencePermissionVC();

private:
    void addFolderSection();
    void addMenuSection();

    void showGrants();
    void updateExternalVolumeButton();
    void toggleHomeFolderAccess();
    void toggleExternalVolumeAccess();
    /// Asks for a folder, and grants it if it is one of those wanted.
    void requestGrant(const QString &startFolder, bool (*isWanted)(const QString &path));

    QPushButton *m_enableHomeFolderBtn;
    QPushButton *m_enableExternalVolumeBtn;
    PreferenceList *m_volumeTableView;
};
