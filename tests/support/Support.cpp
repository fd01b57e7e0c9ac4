/*
 * Shared test helpers: readable failure output for Qt strings and bytes, waiting while events are
 * handled, shell commands, and paths to sources and built programs.
 */
#include "tests/support/Support.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <cstdio>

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
    // Each inner quote closes the string, adds an escaped quote and reopens it: it's becomes
    // 'it'\''s'.
    const auto quoted = [](QString text) { return '\'' + QFile::encodeName(text.replace('\'', "'\\''")) + '\''; };
    const QByteArray line =
        "cd " + quoted(QDir::homePath()) + " && exec bash -e -o pipefail -c " + quoted(command) + " </dev/null";
    // Not QProcess: after its way of forking, ThreadSanitizer no longer sees this thread's locks.
    FILE *pipe = popen(line.constData(), "re");
    if (!pipe)
        throw std::runtime_error("Cannot start a shell");
    QByteArray output;
    char chunk[4096];
    // Reads to the end before `pclose`, so the command cannot block on a full pipe.
    while (const size_t size = fread(chunk, 1, sizeof chunk, pipe))
        output.append(chunk, qsizetype(size));
    // Standard error is not captured in the output.
    EXPECT_EQ(pclose(pipe), 0) << command.toStdString() << '\n' << output.toStdString();
    return output;
}

QString sourcePath(const QString &relativePath)
{
    return QDir(SOURCE_FOLDER).filePath(relativePath);
}

QString programPath(const QString &name)
{
    // A file in the private folder wins over one of the same name in the program folder.
    const QString helper = QDir(PRIVATE_FOLDER).filePath(name);
    return QFileInfo(helper).isFile() ? helper : QDir(PROGRAM_FOLDER).filePath(name);
}
