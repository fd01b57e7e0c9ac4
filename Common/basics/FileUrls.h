#pragma once

#include <QUrl>

/// The URL itself when its name is free, else the first free one of "a 2.zip", "a 3.zip" and so on.
QUrl uniqueFileURL(const QUrl &url);
