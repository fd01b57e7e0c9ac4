/*
 * Runs velmo-fetch as a child process for each request and turns its exit code and output into a
 * reply. The process object is a child of the context and deletes itself once it has finished or
 * failed to start. If the context goes first, the child is killed and `done` never runs.
 */
#include "platform/web/Fetch.h"

#include "platform/Modules.h"
#include "platform/web/FetchProgram.h"
#include "platform/web/WebAddress.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

namespace {

class FetchProcess : public QProcess
{
public:
    using QProcess::QProcess;

    ~FetchProcess() override
    {
        // Before the kill, or the end of the process would still emit finished() and run `done`.
        disconnect();
        kill();
        waitForFinished();
    }
};

} // namespace

void fetch(const FetchRequest &request, QObject *context, std::function<void(const FetchReply &)> done)
{
    if (!isWebAddress(request.url))
        return;

    auto *process = new FetchProcess(context);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, process, &QObject::deleteLater);
    QObject::connect(process, &QProcess::errorOccurred, [process](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        qWarning() << "Could not start" << process->program();
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::finished,
                     [process, done = std::move(done)](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         const bool hasErrorStatus = code == int(FetchExit::ErrorStatus);
                         // Exit code 2 passes the body on with hasErrorStatus set, while code 1 is
                         // dropped. A child ended by SIGALRM has no NormalExit, so it is dropped
                         // too.
                         if (status == QProcess::NormalExit && (code == int(FetchExit::Success) || hasErrorStatus))
                             done({process->readAllStandardOutput(), hasErrorStatus});
                     });
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(
        QFile::decodeName((moduleFolder() / "velmo-fetch").c_str()),
        {request.url.toEncoded(), QString::number(request.timeOut.count()), QString::number(request.maximumBytes)});
}
