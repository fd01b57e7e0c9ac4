#pragma once

#include <QDesktopServices>
#include <QUrl>

/// Whether it is an HTTP or HTTPS address. No other kind from a server is opened or loaded: it could name a local
/// file, or start whatever program handles its scheme.
inline bool isWebAddress(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty() && (url.scheme() == "https" || url.scheme() == "http");
}

/// Opens a web address in the user's browser, and ignores any other.
inline void openWebAddress(const QUrl &url)
{
    if (isWebAddress(url))
        QDesktopServices::openUrl(url);
}
