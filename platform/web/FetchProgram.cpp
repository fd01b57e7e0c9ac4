/*
 * Makes one GET request and reports it through standard output and the exit code. The body is
 * gathered in memory and written in one go at the end, so a failed or oversized reply leaves no
 * partial output. Once the event loop runs, finish() is the way out, unless the alarm ends the
 * process first.
 */
#include "platform/web/FetchProgram.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <csignal>

#include <unistd.h>

namespace {

constexpr int firstErrorStatus = 400;

/// Without unwinding, which would wait for any name lookup that is still under way.
[[noreturn]] void finish(FetchExit result, const QByteArray &body = {})
{
    const bool isWritten =
        fwrite(body.constData(), 1, body.size(), stdout) == size_t(body.size()) && fflush(stdout) == 0;
    _exit(int(isWritten ? result : FetchExit::NoReply));
}

FetchExit outcomeOf(const QNetworkReply &reply)
{
    if (reply.error() == QNetworkReply::NoError)
        return FetchExit::Success;
    // A request that got no HTTP response has no such attribute, which reads as 0 and so counts as
    // NoReply.
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= firstErrorStatus ? FetchExit::ErrorStatus : FetchExit::NoReply;
}

} // namespace

int main(int argc, char **argv)
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4)
        return int(FetchExit::NoReply);
    const qsizetype maximumBytes = arguments[3].toLongLong();

    QNetworkRequest request{QUrl(arguments[1])};
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkAccessManager network;
    QNetworkReply *reply = network.get(request);
    // An ignored signal stays ignored across exec, and the alarm would then not end the program.
    std::signal(SIGALRM, SIG_DFL);
    alarm(arguments[2].toUInt());

    QByteArray body;
    const auto receive = [&] {
        // Asks for one byte over the limit to tell a full body from one too long: with a limit of
        // 10 and 7 bytes held, it reads up to 4, and an 11th byte ends the run.
        body += reply->read(maximumBytes + 1 - body.size());
        if (body.size() > maximumBytes)
            finish(FetchExit::NoReply);
    };
    QObject::connect(reply, &QNetworkReply::readyRead, receive);
    QObject::connect(reply, &QNetworkReply::finished, [&] {
        receive();
        finish(outcomeOf(*reply), body);
    });
    return QCoreApplication::exec();
}
