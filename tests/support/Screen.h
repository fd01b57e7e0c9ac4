#pragma once

#include <QByteArrayList>
#include <QProcess>
#include <QRect>

#include <functional>
#include <string_view>

struct xcb_connection_t;

/// A window that is on screen, top level or inside another.
struct ScreenWindow
{
    quint32 id = 0;
    QString name;
    /// On the screen, not in its parent.
    QRect geometry;
    /// The process that says it owns the window, or 0.
    qint64 process = 0;
    /// Kept from the window manager, as menus and tooltips are.
    bool isOverrideRedirect = false;
    /// Names of its window types, such as "_NET_WM_WINDOW_TYPE_TOOLTIP".
    QByteArrayList types;
};

/// The display of the test's `XServer`, as a client of the test's own sees it. Windows come and go while it looks, so
/// each answer is a snapshot: wait for the state a test needs rather than reading it once.
class Screen
{
public:
    Screen();
    ~Screen();
    Screen(const Screen &) = delete;
    Screen &operator=(const Screen &) = delete;

    QSize size() const;
    /// Every viewable window, topmost first, each followed by those inside it.
    QList<ScreenWindow> visibleWindows() const;
    /// Waits for a visible window that passes the test; throws, failing the test, when none comes.
    ScreenWindow waitForWindow(const std::function<bool(const ScreenWindow &)> &isWanted) const;
    /// The innermost window under the pointer.
    quint32 windowUnderPointer() const;
    /// The window that the window manager calls active, or 0.
    quint32 activeWindow() const;
    bool hasOwner(std::string_view selection) const;

private:
    friend class WindowManager;
    quint32 atom(std::string_view name) const;

    xcb_connection_t *m_connection;
};

/// A window manager on the test's `XServer`, already acting on requests when the constructor returns: started alongside
/// other clients, it can otherwise leave their windows unmapped until some later event wakes it.
class WindowManager
{
public:
    WindowManager();
    ~WindowManager();

private:
    QProcess m_process;
};
