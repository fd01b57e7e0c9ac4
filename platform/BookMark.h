#pragma once

#include <QString>

#include <optional>

/// A lasting record of a folder or file that the user has chosen: its path and its identity on disk.
namespace BookMark {

/// Nothing when there is no such item.
std::optional<QByteArray> make(const QString &path);

/// The recorded path while something is there. That may be another item by now: a drive gets a new identity each time
/// it is plugged in, and the user's choice still stands.
std::optional<QString> resolve(const QByteArray &bookMark);

/// Whether the item can be opened. Nothing is held, so a grant never keeps a drive from being ejected.
bool startAccessing(const QString &path);

} // namespace BookMark
