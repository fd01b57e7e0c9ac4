#include "platform/MessageChannel.h"

#include "platform/AtomicFile.h"
#include "platform/DistributedNotification.h"
#include "platform/FileTree.h"
#include "platform/StandardFolders.h"

#include <QFile>

#include <optional>

namespace {

/// Moves the file out of the sender's way first, so that a message that arrives meanwhile is not removed unread.
std::optional<QByteArray> takeMessage(const QString &path)
{
    QFile taken(path + ".taken");
    std::error_code error;
    std::filesystem::rename(toPath(path), toPath(taken.fileName()), error);
    if (error || !taken.open(QFile::ReadOnly))
        return std::nullopt;
    const QByteArray message = taken.readAll();
    taken.remove();
    return message;
}

} // namespace

MessageChannel::MessageChannel(const QString &applicationGroup, const QString &identifier)
    : m_identifier(identifier),
      m_path(StandardFolders::groupContainer(applicationGroup) + "/wormhole/" + identifier + ".archive")
{}

bool MessageChannel::send(const QByteArray &message) const
{
    return replaceFile(m_path, message) && DistributedNotification::post(m_identifier);
}

void MessageChannel::listen(QObject *owner, std::function<void(const QByteArray &)> receive) const
{
    auto *announcement = new DistributedNotification(m_identifier, {}, owner);
    QObject::connect(announcement, &DistributedNotification::received, owner,
                     [path = m_path, receive = std::move(receive)] {
                         if (const std::optional<QByteArray> message = takeMessage(path))
                             receive(*message);
                     });
}
