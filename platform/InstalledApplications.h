#pragma once

#include <QList>
#include <QUrl>

#include <optional>

/// Applications by their desktop entries. Needs no QCoreApplication.
namespace InstalledApplications {

/// The desktop entry with this id, given without ".desktop"; none when it is hidden or its program is gone.
std::optional<QUrl> find(const QString &identifier);

/// Starts the application of a desktop entry with the files or addresses, and returns without waiting for it.
bool launch(const QUrl &desktopEntry, const QList<QUrl> &urls = {});

} // namespace InstalledApplications
