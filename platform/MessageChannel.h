#pragma once

#include <QString>

#include <functional>
#include <optional>

class QObject;

/// Carries messages between the programs of an application group: a file in the group's "wormhole" folder, announced
/// by a distributed notification. There is one file for each identifier, so a message replaces one not yet taken.
class MessageChannel
{
public:
    /// A larger file is dropped unread: whoever can write the folder could otherwise make the listener read anything.
    static constexpr qint64 maximumMessageSize = 16 << 20;

    MessageChannel(const QString &applicationGroup, const QString &identifier);

    /// For any thread, with or without a QCoreApplication; it never waits for the listener. False when the message
    /// could not be written or announced.
    bool send(const QByteArray &message) const;

    /// Takes each message announced from now on and reads it with `read` on a thread of its own, one at a time and in
    /// order, so that a hostile message cannot stall the owner's thread. What `read` accepts is handed to `receive`
    /// once, on the owner's thread, while the owner lives. `read` must not refer to the owner.
    template <typename Message>
    void listen(QObject *owner, std::function<std::optional<Message>(const QByteArray &)> read,
                std::function<void(const Message &)> receive) const
    {
        listenOffThread(owner, [read = std::move(read), receive](const QByteArray &bytes) -> std::function<void()> {
            if (std::optional<Message> message = read(bytes))
                return [receive, message = std::move(*message)] { receive(message); };
            return {};
        });
    }

private:
    /// `read` runs on the channel's thread and gives what is to run on the owner's, if anything.
    void listenOffThread(QObject *owner, std::function<std::function<void()>(const QByteArray &)> read) const;

    QString m_identifier;
    QString m_path;
};
