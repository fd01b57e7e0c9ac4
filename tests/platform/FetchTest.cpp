/*
 * Checks which replies fetch() hands over and which it drops, against local servers that answer
 * well, badly or not at all. A dropped reply means that the callback never runs, which the
 * fetched() helper makes visible as the text "nothing". The last test looks at lifetime instead: a
 * fetch runs in a process of its own that must end with the context object.
 */
#include "platform/web/Fetch.h"

#include "tests/support/Files.h"
#include "tests/support/MakerServer.h"
#include "tests/support/Support.h"

#include <QProcess>
#include <QSslKey>
#include <QSslServer>

#include <csignal>

namespace {

using namespace std::chrono_literals;

/// The body, after "error: " when the status says so.
QByteArray fetched(const FetchRequest &request)
{
    // Stays as it is unless the callback runs. The callback writes to this local by reference, so
    // waitForFetches() has to come before the return.
    QByteArray result = "nothing";
    fetch(request, qApp,
          [&](const FetchReply &reply) { result = (reply.hasErrorStatus ? "error: " : "") + reply.body; });
    waitForFetches();
    return result;
}

} // namespace

TEST(Fetch, DeliversOnlyWholeRepliesFromTheWebWithinItsLimits)
{
    MakerServer server;
    const QUrl secret = QUrl::fromLocalFile(writeFile("secret", "secret"));
    server.serve("/fits", "12345678");
    server.serve("/large", "123456789");
    server.serve("/broken", "sorry", 500);
    server.serveRaw("/cut", "HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\n1234");
    server.redirect("/moved", server.address("/fits"));
    server.redirect("/local", secret);
    server.neverAnswer("/silent");

    // With a limit of 8 bytes, the 8 of "/fits" pass and the 9 of "/large" do not. "/cut" promises
    // 8 and sends 4. An error status still delivers its body, but a redirect may not lead to a
    // local file.
    const std::pair<const char *, const char *> cases[] = {
        {"/fits", "12345678"}, {"/moved", "12345678"}, {"/broken", "error: sorry"},
        {"/large", "nothing"}, {"/cut", "nothing"},    {"/local", "nothing"},
    };
    for (const auto &[path, expected] : cases)
        EXPECT_EQ(fetched({.url = server.address(path), .maximumBytes = 8}), expected) << path;
    EXPECT_EQ(fetched({secret}), "nothing");
    EXPECT_EQ(fetched({server.address("/silent"), 1s}), "nothing");
}

TEST(Fetch, RefusesACertificateThatNobodyVouchesFor)
{
    // The certificate names the address that is fetched, so the missing issuer is the only thing
    // left to object to.
    shell("openssl req -x509 -newkey rsa:2048 -nodes -keyout key -out certificate -subj /CN=127.0.0.1"
          " -addext subjectAltName=IP:127.0.0.1 2>&1");
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(readFile("certificate")));
    configuration.setPrivateKey(QSslKey(readFile("key"), QSsl::Rsa));
    QSslServer server;
    server.setSslConfiguration(configuration);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    bool wasReached = false;
    QObject::connect(&server, &QSslServer::startedEncryptionHandshake, [&] { wasReached = true; });
    QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, [&] {
        QTcpSocket *socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead,
                         [socket] { socket->write("HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nforged"); });
    });

    EXPECT_EQ(fetched({"https://127.0.0.1:" + QString::number(server.serverPort())}), "nothing");
    // Shows that the connection got as far as the handshake. Without this, a server that could not
    // be reached would also give "nothing".
    EXPECT_TRUE(wasReached);
}

TEST(Fetch, EndsWithItsContext)
{
    MakerServer server;
    server.neverAnswer("/silent");
    auto context = std::make_unique<QObject>();
    // The limit of an hour cannot run out during the test, so only the loss of the context can end
    // this fetch.
    fetch({server.address("/silent"), 1h}, context.get(), [](const FetchReply &) { ADD_FAILURE(); });
    ASSERT_TRUE(waitUntil([&] { return !server.requests.isEmpty(); }));
    // The request has arrived, so the process is running. Its id must be taken now, because the
    // QProcess is a child of the context and goes with it.
    const auto program = pid_t(context->findChild<QProcess *>()->processId());
    context.reset();
    // Signal 0 sends nothing and only asks whether the process exists. An ended process that
    // nobody had waited for would still be found.
    EXPECT_EQ(kill(program, 0), -1);
}
