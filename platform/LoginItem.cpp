/*
 * Keeps a desktop entry in the user's autostart folder in step with a switch: disabling removes
 * it, enabling writes it unless the same bytes are already there.
 */
#include "platform/LoginItem.h"

#include "platform/AtomicFile.h"
#include "platform/Localization.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

QString escapedValue(QString text)
{
    return text.replace('\\', R"(\\)").replace('\n', R"(\n)");
}

QString quotedArgument(QString text)
{
    return '"' + text.replace(QRegularExpression(R"((["`$\\]))"), R"(\\1)").replace('%', "%%") + '"';
}

QByteArray autostartEntry(const QString &programPath)
{
    // The path is quoted for Exec first and then escaped as a value, so "/opt/a$b" stands in the
    // file as "/opt/a\\$b"; reading the value halves the backslashes and leaves the quoted form.
    // TryExec takes the path without quotes.
    return QString("[Desktop Entry]\nType=Application\nName=%1\nTryExec=%2\nExec=%3\n")
        .arg(Localization::applicationName(), escapedValue(programPath), escapedValue(quotedArgument(programPath)))
        .toUtf8();
}

} // namespace

bool setLoginItemEnabled(const QString &identifier, const QString &programPath, bool isEnabled)
{
    QFile file(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/autostart/" + identifier +
               ".desktop");
    if (!isEnabled)
        return !file.exists() || file.remove();

    // Every start-up comes here, and should not wait for the disk.
    const QByteArray entry = autostartEntry(programPath);
    return (file.open(QFile::ReadOnly) && file.readAll() == entry) || replaceFile(file.fileName(), entry);
}
