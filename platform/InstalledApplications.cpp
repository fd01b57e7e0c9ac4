/*
 * Finds desktop entries by id and launches them through GIO. The URL that find returns is what
 * launch takes as its first argument. Nothing is kept between the calls, so each loads the entry
 * afresh.
 */
#include "platform/InstalledApplications.h"

#include <QDebug>
#include <QFile>
#include <QStandardPaths>

#include <gio/gdesktopappinfo.h>

namespace {

// Null for an empty path, which stands for an entry not located or a URL that is not local, and
// for a file that GLib cannot load. The caller owns the result.
GDesktopAppInfo *readEntry(const QString &path)
{
    return path.isEmpty() ? nullptr : g_desktop_app_info_new_from_filename(QFile::encodeName(path).constData());
}

} // namespace

std::optional<QUrl> InstalledApplications::find(const QString &identifier)
{
    // Some identifiers come from a server.
    if (identifier.contains('/'))
        return std::nullopt;
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, identifier + ".desktop");
    g_autoptr(GDesktopAppInfo) entry = readEntry(path);
    if (!entry || g_desktop_app_info_get_is_hidden(entry))
        return std::nullopt;
    return QUrl::fromLocalFile(path);
}

bool InstalledApplications::launch(const QUrl &desktopEntry, const QList<QUrl> &urls)
{
    g_autoptr(GDesktopAppInfo) entry = readEntry(desktopEntry.toLocalFile());
    if (!entry)
        return false;

    GList *uris = nullptr;
    for (const QUrl &url : urls)
        uris = g_list_append(uris, g_strdup(url.toEncoded().constData()));
    g_autoptr(GError) error = nullptr;
    const bool isLaunched = g_app_info_launch_uris(G_APP_INFO(entry), uris, nullptr, &error);
    // The list owns the g_strdup copies, so both are freed together, whether or not the launch
    // succeeded.
    g_list_free_full(uris, g_free);
    // An entry that the bus activates is sent a message that GLib only queues; a caller about to exit would lose it.
    if (g_desktop_app_info_get_boolean(entry, "DBusActivatable")) {
        if (g_autoptr(GDBusConnection) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr))
            g_dbus_connection_flush_sync(bus, nullptr, nullptr);
    }
    if (error)
        qWarning() << "Cannot launch" << desktopEntry << error->message;
    return isLaunched;
}
