#pragma once

#include <QUrl>

#include <functional>

class QWidget;

/// Tells whether the page came; a server's error page, such as a 404, did not.
using LoadEnded = std::function<void(bool isLoaded)>;

/// A new view that shows the page, past every cache, and keeps nothing of it on disk. It follows links to web
/// addresses only. `loadEnded` runs whenever a page has loaded or failed to, at the latest after a minute.
///
/// The first call loads the web engine, which takes a moment. Null when the address is not a web address, or the
/// engine cannot be used.
QWidget *makeWebView(const QUrl &url, const LoadEnded &loadEnded);

/// The entry of the module VelmoWeb.
extern "C" QWidget *velmoMakeWebView(const QUrl &url, const LoadEnded &loadEnded);
