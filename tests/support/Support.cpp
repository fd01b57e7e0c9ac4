#include "tests/support/Support.h"

#include <QDir>
#include <QProcess>
#include <QTest>

void PrintTo(const QString &text, std::ostream *stream)
{
    *stream << '"' << text.toStdString() << '"';
}

void PrintTo(const QByteArray &bytes, std::ostream *stream)
{
    *stream << testing::PrintToString(bytes.left(200).toStdString()) << " (" << bytes.size() << " bytes)";
}

bool waitUntil(const std::function<bool()> &condition, int limitMs)
{
    return QTest::qWaitFor(condition, limitMs);
}

QByteArray shell(const QString &command)
{
    QProcess process;
    process.setWorkingDirectory(QDir::homePath());
    process.setStandardInputFile(QProcess::nullDevice());
    process.start("bash", {"-e", "-o", "pipefail", "-c", command});
    const bool succeeded =
        process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    QByteArray output = process.readAllStandardOutput();
    EXPECT_TRUE(succeeded) << command.toStdString() << '\n'
                           << output.toStdString() << process.readAllStandardError().toStdString();
    return output;
}

QString sourcePath(const QString &relativePath)
{
    return QDir(SOURCE_FOLDER).filePath(relativePath);
}

QString programPath(const QString &name)
{
    return QDir(PROGRAM_FOLDER).filePath(name);
}
