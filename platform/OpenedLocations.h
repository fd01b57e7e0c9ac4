#pragma once

#include <QCoreApplication>
#include <QList>
#include <QUrl>

/// One location that a program was asked to open: what to open, or why it is left out.
struct OpenedLocation
{
    QUrl url;       ///< Empty when the location is left out.
    QString reason; ///< Plain words for a terminal, when it is left out.

    bool operator==(const OpenedLocation &) const = default;
};

/// A location that the desktop names by a scheme of its own, as a local file: GIO's path for it (the FUSE path of a
/// network share), or for an item that stands in for a file (in the Trash, among recent files) that file's path.
/// Empty where there is none. May wait for GIO's daemon, so not for the main thread.
QUrl localFileFor(const QUrl &location);

/// Local files and the schemes in `keptSchemes` stay as they are; anything else becomes its local file, or is left out.
QList<OpenedLocation> openedLocations(const QList<QUrl> &locations, const QStringList &keptSchemes);

/// One argument of a command line given in `folder`: a path or a URI. A file that is not there, or that this process
/// cannot read, is left out too.
OpenedLocation argumentLocation(const QString &argument, const QString &folder, const QStringList &keptSchemes);

/// What a program's command line asks it to open. Answers `--help` and `--version` and ends the program, and ends it
/// with status 2 at an unknown option; names each argument that it leaves out on standard error, with the reason.
/// Beyond `maximum` locations, the rest are left out.
QList<QUrl> commandLineLocations(const QCoreApplication &program, const QString &description, const QString &name,
                                 const QString &syntax, const QStringList &keptSchemes, qsizetype maximum = -1);

/// Whether `commandLineLocations` ends the program at once, for help, the version or an unknown option, so that the
/// program needs no display for it. Options of one dash other than `-h` and `-v` may be Qt's own, for the display.
bool answersWithoutADisplay(int argc, const char *const *argv);
