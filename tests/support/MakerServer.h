#pragma once

#include <QHash>
#include <QTcpServer>
#include <QUrl>

/// An HTTP server on loopback. While it exists, all the maker's addresses lead to it, for this process and the
/// programs it starts. It answers while the event loop runs: with 404 for a path that it has not been given.
class MakerServer
{
public:
    MakerServer();
    ~MakerServer();

    QUrl address(const QString &path) const;

    void serve(const QString &path, const QByteArray &body, int status = 200);
    void redirect(const QString &path, const QUrl &target);
    void neverAnswer(const QString &path);
    /// The whole reply, headers included.
    void serveRaw(const QString &path, const QByteArray &reply);

    /// Path and query of each request, in turn.
    QStringList requests;

private:
    void answer(QTcpSocket &socket);

    QHash<QString, QByteArray> m_replies;
    QTcpServer m_server;
};

/// Returns when no `fetch` is under way, and whatever the replies led to has been done.
void waitForFetches();
