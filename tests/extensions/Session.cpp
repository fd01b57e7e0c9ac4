/*
 * Gives each test desktop and D-Bus entries that start the program of this build, and ends that
 * program afterwards. The entries are the packaged ones with only the command rewritten, so the
 * tests exercise what is shipped.
 */
#include "tests/extensions/Session.h"

#include "Common/settings/QNDefaults.h"
#include "Common/shared/GlobalVariables.h"
#include "platform/BusCall.h"

#include <QRegularExpression>

#include <csignal>

namespace {

const QString desktopEntry = QString("applications/%1.desktop").arg(GlobalVariables::MainAppIdentifier);
const QString busService = QString("dbus-1/services/%1.service").arg(GlobalVariables::MainAppIdentifier);

bool hasEnded(uint process)
{
    // A process that ended but was not yet reaped by its parent keeps its entry in /proc, so a
    // zombie counts as ended too.
    QFile status(QString("/proc/%1/status").arg(process));
    return !status.open(QFile::ReadOnly) || status.readAll().contains("(zombie)");
}

} // namespace

void Session::SetUp()
{
    const QString command = "Exec=\"" + programPath("VelmoCrateon") + '"';
    for (const QString &entry : {desktopEntry, busService}) {
        QString text = QString::fromUtf8(readFile(PACKAGING_FOLDER "/share/" + entry));
        // The pattern stops at the program's name, so arguments behind it survive the replacement.
        writeFile(".local/share/" + entry, text.replace(QRegularExpression("Exec=.*VelmoCrateon"), command).toUtf8());
    }
    QNDefaults::set(Settings::alreadyShowTutorial, true);
}

void Session::TearDown()
{
    quitApplication();
}

void Session::uninstallApplication()
{
    writeFile(".local/share/" + desktopEntry, "[Desktop Entry]\nType=Application\nName=Gone\nHidden=true\n");
}

void Session::quitApplication()
{
    const QDBusMessage owner = askBusDaemon("GetConnectionUnixProcessID", {GlobalVariables::MainAppIdentifier});
    // Without an owner there is no number to convert, and the result is 0, which means nothing to
    // end.
    const uint process = owner.arguments().value(0).toUInt();
    if (process == 0 || process == QCoreApplication::applicationPid())
        return;
    kill(pid_t(process), SIGTERM);
    EXPECT_TRUE(waitUntil([process] { return hasEnded(process); }));
}
