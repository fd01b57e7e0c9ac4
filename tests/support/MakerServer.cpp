/*
 * Serves prepared HTTP replies on a loopback port that the system picks, and points
 * VELMO_MAKER_SERVER at it. serve, redirect and neverAnswer all store through serveRaw, and answer
 * looks the reply up by path when a request comes in. This runs on the event loop, so events have
 * to be processed before a reply goes out.
 */
#include "tests/support/MakerServer.h"

#include "tests/support/Support.h"

#include <QProcess>
#include <QTcpSocket>
#include <QThreadPool>

namespace {

QByteArray httpReply(int status, const QByteArray &headers, const QByteArray &body)
{
    return "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nConnection: close\r\n" + headers +
           "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

} // namespace

MakerServer::MakerServer()
{
    if (!m_server.listen(QHostAddress::LocalHost))
        throw std::runtime_error("Could not listen on loopback");
    qputenv("VELMO_MAKER_SERVER", address({}).toEncoded());
    QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection())
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { answer(*socket); });
    });
}

MakerServer::~MakerServer()
{
    qunsetenv("VELMO_MAKER_SERVER");
}

QUrl MakerServer::address(const QString &path) const
{
    return "http://127.0.0.1:" + QString::number(m_server.serverPort()) + path;
}

void MakerServer::serve(const QString &path, const QByteArray &body, int status)
{
    serveRaw(path, httpReply(status, {}, body));
}

void MakerServer::redirect(const QString &path, const QUrl &target)
{
    serveRaw(path, httpReply(302, "Location: " + target.toEncoded() + "\r\n", {}));
}

void MakerServer::neverAnswer(const QString &path)
{
    serveRaw(path, {});
}

void MakerServer::serveRaw(const QString &path, const QByteArray &reply)
{
    m_replies[path] = reply;
}

void MakerServer::answer(QTcpSocket &socket)
{
    // A request may come in pieces. Peeking leaves them buffered until the blank line that ends
    // the headers.
    if (!socket.peek(socket.bytesAvailable()).endsWith("\r\n\r\n"))
        return;
    // "GET /a?b=1 HTTP/1.1" is recorded as "/a?b=1" but looked up as "/a".
    requests << QString(socket.readAll()).section(' ', 1, 1);
    const QByteArray reply = m_replies.value(requests.last().section('?', 0, 0), httpReply(404, {}, {}));
    // An empty reply, as neverAnswer stores it, leaves the connection open and the client waiting.
    if (reply.isEmpty())
        return;
    socket.write(reply);
    socket.disconnectFromHost();
}

void waitForFetches()
{
    ASSERT_TRUE(waitUntil([] {
        return std::ranges::all_of(qApp->findChildren<QProcess *>(),
                                   [](const QProcess *process) { return process->state() == QProcess::NotRunning; });
    }));
    // The processes come first, then the pool, and last the events that either has queued for this
    // thread.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}
