#include "extensions/finder/FinderSync.h"

#include "Common/shared/GlobalVariables.h"
#include "Common/shared/SharedSuite.h"
#include "platform/InstalledApplications.h"
#include "platform/Localization.h"
#include "platform/RunningApplications.h"
#include "platform/TypeLists.h"

#include <QLoggingCategory>

#include <algorithm>

namespace {

// The file manager prints what its plug-ins say, at every start; QT_LOGGING_RULES turns this on.
Q_LOGGING_CATEGORY(finderLog, "velmo.finder", QtInfoMsg)

QString titleFor(TextKey key, const QList<FinderSync::Item> &selection)
{
    // The file's name goes in last, since it may itself look like a placeholder.
    QString title = localized(key).replace("%APPNAME%", Localization::applicationName());
    if (selection.size() > 1)
        return title.remove("%FILE%").simplified();
    const QUrl &url = selection.first().url;
    return title.replace("%FILE%", '"' + (url.fileName().isEmpty() ? url.path() : url.fileName()) + '"');
}

void storePendingTask(WormMessageAction action, const QList<QUrl> &urls)
{
    // Not the instance that the menu reads, which would have to wait while this one writes.
    SharedSuite suite;
    suite.setRightMouseAction(action);
    suite.setRightMouseSelectedUrls(urls);
}

/// By the desktop entry, as the scheme may have no default handler, or somebody else's.
void openRightMenuUrl()
{
    if (const std::optional<QUrl> application = InstalledApplications::find(GlobalVariables::MainAppIdentifier))
        InstalledApplications::launch(*application, {QUrl(GlobalVariables::RightMenuUrl)});
    else
        qWarning("Cannot find the application %s", GlobalVariables::MainAppIdentifier);
}

} // namespace

FinderSync::FinderSync() : m_wormhole(GlobalVariables::SharedGroupIdentifier, GlobalVariables::RightMouseIdentifier)
{
    // Keeps the actions in order.
    m_sender.setMaxThreadCount(1);
    qCDebug(finderLog, "QNFinderExtension inited...");
}

FinderSync::~FinderSync()
{
    qCDebug(finderLog, "QNFinderExtension deinited...");
}

QList<FinderSync::MenuEntry> FinderSync::menuForMenuKind(const QList<Item> &selection)
{
    if (selection.isEmpty() || !std::ranges::all_of(selection, &QUrl::isLocalFile, &Item::url))
        return {};

    QList<MenuEntry> entries;
    const auto offer = [&](Action action, TextKey title, Setting<bool> isHidden) {
        if (!sharedSuite().value(isHidden))
            entries << MenuEntry{titleFor(title, selection), action};
    };
    if (std::ranges::all_of(selection, [this](const Item &item) { return isArchive(item); })) {
        offer(&FinderSync::decompressionAction, "contextMenu.action.decompress"_key, SharedSuite::hideActionExtract);
        if (selection.size() == 1)
            offer(&FinderSync::previewAction, "contextMenu.action.preview"_key, SharedSuite::hideActionPreview);
    } else {
        offer(&FinderSync::compressionAction, "contextMenu.action.compress"_key, SharedSuite::hideActionCompress);
    }
    return entries;
}

void FinderSync::sendAction(WormMessageAction action, const QList<QUrl> &urls)
{
    m_sender.start([this, action, urls] {
        if (RunningApplications::hasFinishedLaunching(GlobalVariables::MainAppIdentifier)) {
            m_wormhole.send(WormMessage{action, urls}.encode());
        } else {
            storePendingTask(action, urls);
            openRightMenuUrl();
        }
    });
}

bool FinderSync::isArchive(const Item &item)
{
    if (!m_supportArchiveType) {
        const QStringList extensions = readTypeList("SupportArchiveType");
        m_supportArchiveType.emplace(extensions.begin(), extensions.end());
    }
    return !item.isFolder && m_supportArchiveType->contains(pathExtension(item.url.path()));
}
