/*
 * Shows the path of a detected archive with a button to dismiss it and one to extract it.
 * Extracting hands the path to the notification centre and then asks for the main window.
 */
#include "View Controllers/MainPage/status-item/QNAutoExtractViewController.h"

#include "Common/notifications/NotificationCenter.h"
#include "platform/ShownName.h"
#include "platform/Usage.h"
#include "platform/widgets/Labels.h"

#include <QPushButton>

namespace {

QWidget *pathLabel(const QString &path)
{
    // The end of the path is the archive's name.
    auto *label = new ElidingLabel(shownName(path));
    label->setElideMode(Qt::ElideLeft);
    return label;
}

} // namespace

QNAutoExtractViewController::QNAutoExtractViewController(const QString &detectedFilePath)
    : PopoverContent(QIcon(":/images/archive.svg"), "QNAutoExtractViewController.Popover.DetectedTitle"_key,
                     pathLabel(detectedFilePath)),
      m_detectedFilePath(detectedFilePath)
{
    // Needs no slot of its own, as addButton already makes it close the popover. The extract
    // button is added second and so becomes the default.
    addButton("QNAutoExtractViewController.Input.Pwd.Cancel"_key);
    connect(addButton("QNAutoExtractViewController.Input.Extract"_key), &QPushButton::clicked, this,
            &QNAutoExtractViewController::extract);
    Usage::recordEvent("QNAutoExtractViewController popup");
}

void QNAutoExtractViewController::extract()
{
    // Uses the stored path, since the label was given only its shown form.
    emit NotificationCenter::shared().kNotificationGlobalOpenAndExtract({m_detectedFilePath});
    Usage::recordEvent("Auto Extract Monitorred Folder");
    emit openMainWindow();
}
