/*
 * Assembles the main page and connects the list, the footer and the three flows, which do not call
 * each other. Files from a drop or from the window enter through the intake, whose signals start
 * an extraction or a compression. The footer buttons start the same two with the selected rows.
 * Both flows share operationQueueManager, and their results come back as signals that the page
 * passes on or acts upon.
 */
#include "View Controllers/MainPage/QNViewController.h"

#include "Common/notifications/NotificationCenter.h"
#include "Common/settings/QNDefaults.h"
#include "View Controllers/MainPage/QNFooterViewController.h"
#include "View Controllers/MainPage/list/QNFileListViewController.h"
#include "controls/QNMessageHUD.h"
#include "controls/Separator.h"
#include "platform/Log.h"

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>

// The flows are handed the list and operationQueueManager, so the header has to declare those
// before the flows. Members are built in the order of their declaration, whatever the order
// written here.
QNViewController::QNViewController(QWidget *parent)
    : QWidget(parent), fileListViewController(new QNFileListViewController),
      footerViewController(new QNFooterViewController), m_intake(this, *fileListViewController),
      m_extraction(this, fileListViewController->model(), operationQueueManager),
      m_compression(this, *fileListViewController, operationQueueManager)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(fileListViewController, 1);
    layout->addWidget(makeSeparator());
    layout->addWidget(footerViewController);

    connect(fileListViewController, &QNFileListViewController::filesDropped, this, &QNViewController::addFiles);
    connect(fileListViewController, &QNFileListViewController::cancelExtraction, &m_extraction,
            &ExtractionFlow::cancelExtraction);
    connect(footerViewController->compressButton, &QPushButton::clicked, this, &QNViewController::actionCompress);
    connect(footerViewController->extractButton, &QPushButton::clicked, this, &QNViewController::actionExtract);

    // The intake only asks for work; these connections choose the flow that does it.
    connect(&m_intake, &FileIntake::extractionRequested, this, &QNViewController::extractTargetFiles);
    connect(&m_intake, &FileIntake::compressionRequested, this, &QNViewController::compressFiles);
    connect(&m_intake, &FileIntake::activationRequested, this, &QNViewController::activationRequested);
    connect(&m_extraction, &ExtractionFlow::allSucceeded, this, &QNViewController::hideIfWanted);
    connect(&m_compression, &CompressionFlow::started, this, &QNViewController::compressionStarted);
    connect(&m_compression, &CompressionFlow::ended, this, &QNViewController::compressionEnded);

    // Needs the list to exist already, since the prompt is centred on it.
    showRatingIfNeeded();
    // The footer follows once the default that the configuration sets has been registered.
    connect(&NotificationCenter::shared(), &NotificationCenter::ServerConfigLoaded, this, [this] {
        handleServerConfigLoaded();
        footerViewController->followReferralSetting();
    });
}

bool QNViewController::hasJobs()
{
    // The queue's count alone does not settle it, because the extraction flow keeps its own
    // account of steps under way. Either one is enough to report jobs.
    return m_extraction.hasStepsUnderWay() || operationQueueManager.actionQueue().operationCount() > 0;
}

void QNViewController::actionCompress()
{
    // An empty selection is passed on as it is; compressFiles answers it with a warning.
    compressFiles(fileListViewController->selectedFiles());
}

void QNViewController::actionExtract()
{
    extractTargetFiles(fileListViewController->selectedFiles());
}

void QNViewController::hideIfWanted()
{
    // A sheet or a message still on the page would vanish with the window before it was read, so
    // either one keeps the window. findChild looks through all descendants, not just direct
    // children.
    const bool needsUser = QApplication::activeModalWidget() || findChild<HUDNSView *>();
    if (needsUser || !QNDefaults::value(Settings::autoExitOnTaskCompletion))
        return;
    qCInfo(appLog) << "No more peding tasks app will minimize";
    emit hideRequested();
}
