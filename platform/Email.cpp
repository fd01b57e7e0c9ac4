#include "platform/Email.h"

#include "platform/FileTree.h"
#include "platform/MainThread.h"
#include "platform/StandardFolders.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThreadPool>

namespace {

/// xdg-email expands backslashes in a path and hands it to some mail programs in a quoted, comma-separated list, so a
/// crafted name could attach other files. Such a file goes under a harmless name. Empty when it cannot be attached.
QString attachablePath(const QString &path)
{
    const QRegularExpression special(R"([\\'",\x00-\x1f])");
    const QFileInfo file(QFileInfo(path).canonicalFilePath());
    if (!file.isFile() || !file.isReadable())
        return {};
    if (!file.filePath().contains(special))
        return file.filePath();

    QTemporaryDir folder(StandardFolders::temporary() + "/mail-XXXXXX");
    if (!folder.isValid())
        return {};
    folder.setAutoRemove(false);
    const QString substitute = folder.filePath(file.fileName().replace(special, "_"));
    std::error_code error;
    std::filesystem::create_hard_link(toPath(file.filePath()), toPath(substitute), error);
    return !error || QFile::copy(file.filePath(), substitute) ? substitute : QString();
}

QStringList argumentsFor(const Email &email)
{
    QStringList arguments = {"--utf8", "--subject", email.subject, "--body", email.body};
    for (const QString &attachment : email.attachments) {
        if (const QString path = attachablePath(attachment); !path.isEmpty())
            arguments << "--attach" << path;
    }
    return arguments << email.recipient;
}

void runMailProgram(const QStringList &arguments, const std::function<void()> &failed)
{
    // It has no pipes and its owner is never destroyed, so a half-written message outlives the application.
    static auto *const owner = new QObject;
    auto *process = new QProcess(owner);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    const auto finish = [process, failed](bool hasFailed) {
        process->deleteLater();
        if (hasFailed)
            failed();
    };
    QObject::connect(process, &QProcess::finished, [finish](int exitCode) { finish(exitCode != 0); });
    QObject::connect(process, &QProcess::errorOccurred, [finish](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish(true);
    });
    process->start("xdg-email", arguments);
}

} // namespace

void composeEmail(const Email &email, std::function<void()> failed)
{
    // An attachment may have to be copied.
    QThreadPool::globalInstance()->start([email, failed = std::move(failed)] {
        postToMainThread([arguments = argumentsFor(email), failed] { runMailProgram(arguments, failed); });
    });
}
