#include "View Controllers/MainPage/status-item/QNAutoExtractViewController.h"

#include "Common/notifications/NotificationCenter.h"
#include "platform/Usage.h"
#include "platform/widgets/Labels.h"

#include <QPushButton>

QNAutoExtractViewController::QNAutoExtractViewController(const QString &detectedFilePath)
    : PopoverContent(QIcon(":/images/archive.svg"), "QNAutoExtractViewController.Popover.DetectedTitle"_key,
                     new ElidingLabel(detectedFilePath)),
      m_detectedFilePath(detectedFilePath)
{
    addButton("QNAutoExtractViewController.Input.Pwd.Cancel"_key);
    connect(addButton("QNAutoExtractViewController.Input.Extract"_key), &QPushButton::clicked, this,
            &QNAutoExtractViewController::extract);
    Usage::recordEvent("QNAutoExtractViewController popup");
}

void QNAutoExtractViewController::extract()
{
    emit NotificationCenter::shared().kNotificationGlobalOpenAndExtract({m_detectedFilePath});
    Usage::recordEvent("Auto Extract Monitorred Folder");
    emit openMainWindow();
}
