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

    struct MenuEntry
    {
        QString title;
        WormMessageAction action;
    };

    FinderSync();
    /// Waits for the actions that are on their way.
    ~FinderSync();

    /// Empty unless all of the selection is local.
    QList<MenuEntry> menu(const QList<Item> &selection);

    /// Returns at once. The application gets the task, and is started for it if need be.
    void sendAction(WormMessageAction action, const QList<QUrl> &urls);

private:
    bool isArchive(const Item &item);

    const MessageChannel m_wormhole;
    std::optional<QSet<QString>> m_supportArchiveType;
    QThreadPool m_sender;
};
