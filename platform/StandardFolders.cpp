/*
 * Derives folder paths from the desktop's standard locations, and creates and restricts only the
 * scratch folder.
 */
#include "platform/StandardFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

// Empty until setTemporary() is called. No lock guards it, so the choice has to be made before
// other threads ask for temporary().
QString chosenTemporary;

QString ourFolderIn(QStandardPaths::StandardLocation location)
{
    return QStandardPaths::writableLocation(location) + "/VelmoCrateon";
}

} // namespace

QString StandardFolders::configuration()
{
    return ourFolderIn(QStandardPaths::GenericConfigLocation);
}

QString StandardFolders::applicationSupport()
{
    return ourFolderIn(QStandardPaths::GenericDataLocation);
}

QString StandardFolders::caches()
{
    return ourFolderIn(QStandardPaths::GenericCacheLocation);
}

QString StandardFolders::groupContainer(const QString &applicationGroup)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + '/' + applicationGroup;
}

QString StandardFolders::temporary()
{
    QString path =
        chosenTemporary.isEmpty() ? caches() + "/tmp-" + QCoreApplication::applicationName() : chosenTemporary;
    QDir().mkpath(path);
    // mkpath() leaves the mode of an existing folder alone, so the user-only permissions are set
    // on every call.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

void StandardFolders::setTemporary(const QString &folder)
{
    chosenTemporary = folder;
}
