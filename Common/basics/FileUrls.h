#pragma once

#include <QUrl>

#include <functional>

/// The URL itself when its name is free, else the first free one of "a 2.zip", "a 3.zip" and so on.
/// A path that `isReserved` accepts is not free either.
QUrl uniqueFileURL(const QUrl &url, const std::function<bool(const QString &path)> &isReserved = {});
