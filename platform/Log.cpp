/*
 * Sends one logging category to a file and hands the others to the message handler that was
 * installed before. The handler goes in once, at the first start or the first use of appLog; the
 * file is opened when the first line for it arrives. One mutex guards the file pointer and keeps
 * lines from different threads apart.
 */
#include "platform/Log.h"

#include "platform/StandardFolders.h"

#include <QDateTime>
#include <QDir>

#include <atomic>
#include <mutex>
#include <utility>

namespace {

constexpr const char *fileCategory = "velmo.log";

std::atomic<QtMessageHandler> consoleHandler = nullptr;

QFile *createLogFile()
{
    QDir().mkpath(StandardFolders::caches());
    auto *file = new QFile(Log::logFilePath());
    // The permissions given to open apply only to a file that it creates, so the old one has to go
    // first.
    file->remove();
    file->open(QFile::WriteOnly | QFile::Append | QFile::Unbuffered, QFile::ReadOwner | QFile::WriteOwner);
    return file;
}

QString record(QtMsgType type, const QMessageLogContext &context, QString message)
{
    // In the order of QtMsgType.
    constexpr const char *levels[] = {"DEBUG", "WARNING", "ERROR", "FATAL", "INFO"};
    // One call fills all the places at once, so a "%4" inside the message stays as it is. Escaped
    // line breaks keep a record on one line.
    return QString("%1 %2 %3 [%4:%5 %6]\n")
        .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs), levels[type],
             message.replace('\n', "\\n").replace('\r', "\\r"), QFileInfo(context.file).fileName(),
             QString::number(context.line), context.function);
}

std::mutex fileMutex;
// Never destroyed: workers may still log while the process exits.
QFile *file = nullptr;

void writeToFile(const QString &line)
{
    const std::lock_guard lock(fileMutex);
    if (!file)
        file = createLogFile();
    // A failed open leaves a closed file in the pointer, so later lines are dropped without
    // another attempt.
    if (file->isOpen())
        file->write(line.toUtf8());
}

void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (qstrcmp(context.category, fileCategory) == 0)
        writeToFile(record(type, context, message));
    else if (const QtMessageHandler handler = consoleHandler)
        handler(type, context, message);
}

} // namespace

const QLoggingCategory &appLog()
{
    Log::start();
    static const QLoggingCategory category(fileCategory);
    return category;
}

void Log::start()
{
    static std::once_flag once;
    std::call_once(once, [] {
        QLoggingCategory::setFilterRules(QString("*.debug=false\n%1.debug=true").arg(fileCategory));
        consoleHandler = qInstallMessageHandler(handleMessage);
    });
}

QString Log::logFilePath()
{
    return StandardFolders::caches() + "/velmo.log";
}

void Log::forgetFile()
{
    const std::lock_guard lock(fileMutex);
    delete std::exchange(file, nullptr);
}
