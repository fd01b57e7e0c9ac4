/*
 * Brings files into the list from several sources and asks for what should follow: extraction,
 * compression or a preview. Each route checks the request first, adds the items through m_list,
 * and then emits a signal with the resulting rows, so the work itself is done elsewhere. Requests
 * from the file manager arrive either as a live message or as a stored task, and both end in
 * grantAccessThenPerform. Several routes wait on a timer before they go on, so they carry copies
 * of their urls or rows.
 */
#include "View Controllers/MainPage/flows/FileIntake.h"

#include "Common/notifications/NotificationCenter.h"
#include "Common/settings/QNDefaults.h"
#include "Common/shared/GlobalVariables.h"
#include "Common/shared/SharedSuite.h"
#include "View Controllers/Dialogs/FolderAccess.h"
#include "View Controllers/MainPage/PageMessages.h"
#include "View Controllers/MainPage/flows/PathRules.h"
#include "View Controllers/MainPage/list/QNFileListViewController.h"
#include "archive-library/QNFileControl.h"
#include "platform/Localization.h"
#include "platform/MessageChannel.h"
#include "platform/ShownName.h"

#include <QDir>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

/// Lets the window appear before a sheet covers it.
constexpr auto settlingTime = 500ms;
// The value of Settings::addFileBehavior with which a single added archive is opened in the
// preview at once.
constexpr int openInBrowser = 1;

bool namesArchive(const QUrl &url)
{
    return QNFileControl::checkNameTypeForArchive(url.path());
}

/// The folder of each item that cannot be read.
QStringList foldersOfUnreadable(const QList<QUrl> &urls)
{
    QStringList folders;
    for (const QUrl &url : urls) {
        // The path is cleaned because of trailing slashes: for "/a/b/" QFileInfo::path() would
        // give "/a/b" itself, but for "/a/b" it gives the parent "/a". A missing item counts as
        // unreadable too.
        if (const QFileInfo item(QDir::cleanPath(url.toLocalFile())); !item.isReadable())
            folders << item.path();
    }
    return folders;
}

/// Whether the item is there but out of the user's reach. As the effective user: root may have given up its rights.
bool isOutOfReach(const QUrl &url)
{
    const QByteArray path = QFile::encodeName(url.toLocalFile());
    // errno means something only after a failed call, so the order of the two tests matters. A
    // missing file fails with ENOENT and is not counted here; a parent folder that may not be
    // entered gives EACCES as well.
    return faccessat(AT_FDCWD, path.constData(), R_OK, AT_EACCESS) != 0 && errno == EACCES;
}

} // namespace

FileIntake::FileIntake(QWidget *page, QNFileListViewController &list) : m_page(page), m_list(list)
{
    const NotificationCenter *center = &NotificationCenter::shared();
    connect(center, &NotificationCenter::kNotificationGlobalOpenAndExtract, this, &FileIntake::openFilesAndExtract);
    connect(center, &NotificationCenter::kNotificationGlobalOpen, this, &FileIntake::openFiles);
    // Serves requests that arrive while the program runs; runPendingFinderTask picks up the one
    // stored before.
    MessageChannel(GlobalVariables::SharedGroupIdentifier, GlobalVariables::RightMouseIdentifier)
        .listen<WormMessage>(this, &WormMessage::decode, [this](const WormMessage &message) {
            grantAccessThenPerform(message.selectedUrls, message.action);
        });
}

void FileIntake::addFiles(const QList<QUrl> &urls)
{
    if (!checkNames(urls) || !checkReadable(urls))
        return;
    const QList<int> appended = m_list.addFiles(urls);
    // The last condition guards first(): when nothing was appended there is no row to preview.
    if (QNDefaults::value(Settings::addFileBehavior) == openInBrowser && urls.size() == 1 &&
        namesArchive(urls.first()) && !appended.isEmpty())
        emit m_list.showArchivePreviewWindow(m_list.files()[appended.first()]);
}

void FileIntake::runPendingFinderTask()
{
    const SharedSuite::Urls urls = sharedSuite().RightMouseSelectedUrls();
    if (!urls) {
        qDebug("No Pending Tasks from extension");
        return;
    }
    const WormMessageAction action = sharedSuite().RightMouseAction();
    // Now and not when it has run, or a second look in between would run it again.
    sharedSuite().setRightMouseSelectedUrls(std::nullopt);
    QTimer::singleShot(settlingTime, this, [this, urls = *urls, action] { grantAccessThenPerform(urls, action); });
}

void FileIntake::openFiles()
{
    const std::optional<QList<QUrl>> urls = QNDefaults::openedFileURLs();
    if (!urls || !checkNames(*urls) || !checkReadable(*urls))
        return;
    const QList<QNFile> rows = addItems(*urls);
    // One item that is no archive is enough to leave it at listing: "a.zip" with "b.txt" adds both
    // and extracts neither.
    if (!std::ranges::all_of(*urls, namesArchive))
        return;
    QTimer::singleShot(settlingTime, this, [this, rows] {
        if (!rows.isEmpty())
            emit extractionRequested(rows);
        QNDefaults::setOpenedFileURLs(std::nullopt);
    });
}

void FileIntake::openFilesAndExtract(const QStringList &files)
{
    if (files.isEmpty() || !checkReadable({QUrl::fromLocalFile(files.first())}))
        return;
    const QList<QNFile> rows = addItems({QUrl::fromLocalFile(files.first())});
    // The prompt opens the main window first.
    QTimer::singleShot(0, this, [this, rows] { emit extractionRequested(rows); });
}

void FileIntake::grantAccessThenPerform(const QList<QUrl> &urls, WormMessageAction action)
{
    // First, so that the window of a preview ends up in front of the main one.
    emit activationRequested();
    if (!checkNames(urls))
        return;

    // Missing items are in this list as well, so they too lead to the question for a folder.
    const QStringList closedFolders = foldersOfUnreadable(urls);
    if (closedFolders.isEmpty())
        return performFinderAction(urls, action);

    const QString pick = outermostFolder(closedFolders);
    // Going on takes both: exactly the proposed folder was picked, and a second look finds every
    // item readable. Both paths are clean, so a trailing slash does not spoil the comparison.
    // Dismissing the dialog ends in the same message as a wrong choice.
    requestFolderAccess(m_page, QUrl::fromLocalFile(pick), localized("OpenPanel.SelectFolderForRead.Message"_key),
                        localized("OpenPanel.GrantAccess"_key), [=, this](const std::optional<QUrl> &folder) {
                            // Choosing the folder grants nothing here; only its permissions can have changed.
                            if (folder && QDir::cleanPath(folder->toLocalFile()) == pick &&
                                foldersOfUnreadable(urls).isEmpty())
                                performFinderAction(urls, action);
                            else
                                replaceMessage(m_page, QNError::noreadpermission, HudType::Error);
                        });
}

void FileIntake::performFinderAction(const QList<QUrl> &urls, WormMessageAction action)
{
    // The two request signals go out even without rows. Only the preview needs one, and it shows
    // just the first of them.
    const QList<QNFile> rows = addItems(urls);
    if (action == WormMessageAction::extract)
        emit extractionRequested(rows);
    else if (action == WormMessageAction::archive)
        emit compressionRequested(rows);
    else if (!rows.isEmpty())
        emit m_list.showArchivePreviewWindow(rows.first());
}

bool FileIntake::checkNames(const QList<QUrl> &urls)
{
    for (const QUrl &url : urls) {
        // Stops at the first name that fails, so the message speaks of that one even if others are
        // affected.
        if (const std::optional<QString> name = undecodableName(url.toLocalFile())) {
            hideHUDMessage(m_page);
            showHUDMessage(m_page, localized("HUD.message.undecodableName"_key).arg(shownName(*name)), HudType::Error);
            return false;
        }
    }
    return true;
}

bool FileIntake::checkReadable(const QList<QUrl> &urls)
{
    // Lets missing files pass, as isOutOfReach reports only denied access.
    if (std::ranges::none_of(urls, isOutOfReach))
        return true;
    replaceMessage(m_page, QNError::noreadpermission, HudType::Error);
    return false;
}

QList<QNFile> FileIntake::addItems(const QList<QUrl> &urls)
{
    // Turns positions into copies of the rows right away, since positions may no longer fit once a
    // timer has run.
    return m_list.model().filesAt(m_list.addItems(urls));
}
