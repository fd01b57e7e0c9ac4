#pragma once

#include <QString>

#include <functional>

class QObject;

/// Carries messages between the programs of an application group: a file in the group's "wormhole" folder, announced
/// by a distributed notification. There is one file for each identifier, so a message replaces one not yet taken.
class MessageChannel
{
public:
    MessageChannel(const QString &applicationGroup, const QString &identifier);

    /// For any thread, with or without a QCoreApplication; it never waits for the listener. False when the message
    /// could not be written or announced.
    bool send(const QByteArray &message) const;

    /// Takes each message announced from now on and hands it over once, on the owner's thread, while the owner lives.
    void listen(QObject *owner, std::function<void(const QByteArray &message)> receive) const;

private:
    QString m_identifier;
    QString m_path;
};
