/*
 * Reads extension lists from the program's resources, with words parted by spaces and comments
 * after '#', and cuts the extension from a path.
 */
#include "platform/TypeLists.h"

#include <QFile>
#include <QRegularExpression>

namespace {

/// "z01-z03" stands for z01, z02 and z03.
QStringList expand(const QString &word)
{
    // The prefix must be the same on both sides: "r00-s01" does not match and is kept as a single
    // word.
    static const QRegularExpression range(R"(^([a-z]*)(\d+)-\1(\d+)$)");
    const QRegularExpressionMatch match = range.match(word);
    if (!match.hasMatch())
        return {word};

    QStringList extensions;
    // Pads to the first number's width: "z08-z10" gives z08, z09 and z10.
    for (int number = match.captured(2).toInt(); number <= match.captured(3).toInt(); ++number)
        extensions << match.captured(1) + QString::number(number).rightJustified(match.capturedLength(2), '0');
    return extensions;
}

} // namespace

QStringList readTypeList(const QString &name)
{
    QFile file(":/data/" + name + ".txt");
    if (!file.open(QFile::ReadOnly))
        return {};

    QStringList extensions;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).section('#', 0, 0).simplified();
        for (const QString &word : line.split(' ', Qt::SkipEmptyParts)) {
            for (const QString &extension : expand(word))
                extensions << extension << extension.toUpper();
        }
    }
    extensions.removeDuplicates();
    return extensions;
}

QString pathExtension(const QString &path)
{
    const qsizetype dot = path.lastIndexOf('.');
    // For "/a/.rc" the dot is at 3 and the slash at 2, so 3 > 3 fails and the result is empty.
    return dot > path.lastIndexOf('/') + 1 ? path.mid(dot + 1) : QString();
}
