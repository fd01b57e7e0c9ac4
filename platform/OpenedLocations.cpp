/*
 * Turns what a user or the desktop names into locations that the program can open, or into a
 * reason for leaving them out. A command line goes through commandLineLocations, which checks each
 * argument with argumentLocation; that resolves it, tries a local file, and passes it to
 * openedLocations. There, a scheme that is neither local nor kept is translated by localFileFor
 * through GIO. Reasons travel in the result until commandLineLocations prints them.
 */
#include "platform/OpenedLocations.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <gio/gio.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

/// Items of these only stand in for files elsewhere, and name them as their target.
const QStringList standInSchemes{"trash", "recent"};

QUrl fileFor(GFile *file)
{
    g_autofree char *path = g_file_get_path(file);
    return path ? QUrl::fromLocalFile(QFile::decodeName(path)) : QUrl();
}

QUrl targetOf(GFile *file)
{
    g_autoptr(GFileInfo) info =
        g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_TARGET_URI, G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
    const char *target = info ? g_file_info_get_attribute_string(info, G_FILE_ATTRIBUTE_STANDARD_TARGET_URI) : nullptr;
    if (!target)
        return {};
    g_autoptr(GFile) targetFile = g_file_new_for_uri(target);
    // A target that is itself on another scheme is given up rather than followed further.
    return g_file_has_uri_scheme(targetFile, "file") ? fileFor(targetFile) : QUrl();
}

void printSkipped(const QString &argument, const QString &reason)
{
    std::fprintf(stderr, "%s: %s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(argument),
                 qPrintable(reason));
}

} // namespace

QUrl localFileFor(const QUrl &location)
{
    g_autoptr(GFile) file = g_file_new_for_uri(location.toEncoded().constData());
    QUrl local = fileFor(file);
    // Asked only of these: for others the question could go out over the network.
    if (local.isEmpty() && standInSchemes.contains(location.scheme()))
        local = targetOf(file);
    // An empty URL has an empty local path, which does not exist, so one check covers both a
    // location without a path and a path with nothing there.
    return QFileInfo::exists(local.toLocalFile()) ? local : QUrl();
}

QList<OpenedLocation> openedLocations(const QList<QUrl> &locations, const QStringList &keptSchemes)
{
    QList<OpenedLocation> opened;
    // Each location gives one entry, in the same order, so argumentLocation can take the first.
    // Local files pass here without a check that they exist.
    for (const QUrl &location : locations) {
        if (location.isLocalFile() || keptSchemes.contains(location.scheme())) {
            opened.append({location, {}});
            continue;
        }
        const QUrl local = location.isValid() ? localFileFor(location) : QUrl();
        opened.append(local.isEmpty() ? OpenedLocation{{}, "this location has no path on this computer"}
                                      : OpenedLocation{local, {}});
    }
    return opened;
}

OpenedLocation argumentLocation(const QString &argument, const QString &folder, const QStringList &keptSchemes)
{
    if (argument.isEmpty())
        return {{}, "an empty argument"};
    // A relative path is taken from `folder`: "a.txt" in "/tmp" becomes "/tmp/a.txt".
    const QUrl url = QUrl::fromUserInput(argument, folder, QUrl::AssumeLocalFile);
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return {{}, "no such file or folder"};
    // By opening it, since root's rights, which `access` would grant, may not be this process's.
    if (url.isLocalFile()) {
        // O_NONBLOCK keeps a named pipe without a writer from holding up the open.
        const int file = open(QFile::encodeName(url.toLocalFile()).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (file < 0)
            return {{}, errno == EACCES || errno == EPERM ? "no permission to read it" : "it cannot be read"};
        close(file);
    }
    return openedLocations({url}, keptSchemes).first();
}

QList<QUrl> commandLineLocations(const QCoreApplication &program, const QString &description, const QString &name,
                                 const QString &syntax, const QStringList &keptSchemes, qsizetype maximum)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(name, "A path, a file:// URI, or a location that GIO can give a local path.", syntax);
    // parse only collects what it finds, where process would itself end the program at an unknown
    // option, with its own message.
    parser.parse(program.arguments());
    if (parser.isSet("help"))
        parser.showHelp();
    if (parser.isSet("version"))
        parser.showVersion();
    // As other programs do: whoever typed it meant something that this program would not do.
    if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty()) {
        for (const QString &option : unknown)
            printSkipped((option.size() == 1 ? "-" : "--") + option, "an unknown option; see --help");
        std::exit(2);
    }
    QList<QUrl> locations;
    for (const QString &argument : parser.positionalArguments()) {
        // Only accepted locations count: with a maximum of 1, a missing file followed by two good
        // ones gives the first good one and skips the second.
        if (maximum >= 0 && locations.size() >= maximum) {
            printSkipped(argument, QString("only %1 can be opened, left out").arg(maximum));
            continue;
        }
        const OpenedLocation location = argumentLocation(argument, QDir::currentPath(), keptSchemes);
        if (location.url.isEmpty())
            printSkipped(argument, location.reason + ", left out");
        else
            locations << location.url;
    }
    return locations;
}

bool answersWithoutADisplay(int argc, const char *const *argv)
{
    // Paths do not end the search, since the parser also accepts options after them: "a.txt
    // --help" gives true, while "-platform x" is passed over.
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        // After "--" the parser takes everything as a location, even "--help".
        if (argument == "--")
            return false;
        // Qt's own options for the display have one dash, and only the display's connection takes them away.
        if (argument == "-h" || argument == "-v" || (argument.starts_with("--") && argument.size() > 2))
            return true;
    }
    return false;
}
