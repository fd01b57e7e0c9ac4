#pragma once

#include "View Controllers/MainPage/status-item/PopoverContent.h"

/// Asks for the download folder when watching is on but no folder is granted.
class QNMonitorSetupViewController : public PopoverContent
{
    Q_OBJECT

public:
    /// The folder chooser becomes a sheet of the main window.
    explicit QNMonitorSetupViewController(QWidget &mainWindow);

private:
    void chooseFolder();

    QWidget &m_mainWindow;
};
