#include "platform/MessageChannel.h"

#include "platform/AtomicFile.h"
#include "platform/DistributedNotification.h"
#include "platform/FileTree.h"
#include "platform/StandardFolders.h"

#include <QFile>
#include <QThreadPool>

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
    const QByteArray message = taken.read(MessageChannel::maximumMessageSize + 1);
    taken.remove();
    if (message.size() > MessageChannel::maximumMessageSize) {
        qWarning("Dropped a message larger than %lld bytes", MessageChannel::maximumMessageSize);
        return std::nullopt;
    }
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

void MessageChannel::listenOffThread(QObject *owner,
                                     std::function<std::function<void()>(const QByteArray &)> read) const
{
    // Made before the announcement, so that it is destroyed first: it waits for a message being read, whose result
    // then goes to an announcement that still exists.
    auto *reader = new QThreadPool(owner);
    reader->setMaxThreadCount(1);
    auto *announcement = new DistributedNotification(m_identifier, {}, owner);
    QObject::connect(announcement, &DistributedNotification::received, reader, [=, path = m_path] {
        reader->start([=] {
            const std::optional<QByteArray> message = takeMessage(path);
            if (std::function<void()> receive = message ? read(*message) : nullptr)
                QMetaObject::invokeMethod(announcement, std::move(receive), Qt::QueuedConnection);
        });
    });
}
