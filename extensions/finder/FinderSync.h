#pragma once

#include "Common/shared/WormMessage.h"
#include "platform/MessageChannel.h"

#include <QSet>
#include <QThreadPool>

/// Our entries in the file manager's menu, and the way from a click to the application. It lives in the file manager's
/// process, where there is no QCoreApplication and nothing may wait.
class FinderSync
{
public:
    struct Item
    {
        QUrl url;
        bool isFolder = false;
    };

    using Action = void (FinderSync::*)(const QList<QUrl> &urls);

    struct MenuEntry
    {
        QString title;
        Action action;
    };

    FinderSync();
    /// Waits for the actions that are on their way.
    ~FinderSync();

    /// The same for every kind of menu. Empty unless all of the selection is local.
    QList<MenuEntry> menuForMenuKind(const QList<Item> &selection);

    // Each returns at once. The application gets the task, and is started for it if need be.
    void decompressionAction(const QList<QUrl> &urls) { sendAction(WormMessageAction::extract, urls); }
    void compressionAction(const QList<QUrl> &urls) { sendAction(WormMessageAction::archive, urls); }
    void previewAction(const QList<QUrl> &urls) { sendAction(WormMessageAction::preview, urls); }

private:
    void sendAction(WormMessageAction action, const QList<QUrl> &urls);
    bool isArchive(const Item &item);

    const MessageChannel m_wormhole;
    std::optional<QSet<QString>> m_supportArchiveType;
    QThreadPool m_sender;
};
