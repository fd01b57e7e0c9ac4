#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

QT_BEGIN_NAMESPACE
void PrintTo(const QString &text, std::ostream *stream);
void PrintTo(const QByteArray &bytes, std::ostream *stream);
QT_END_NAMESPACE

/// Runs the event loop until the condition holds. The limit only ends a test that has failed, so it is generous.
[[nodiscard]] bool waitUntil(const std::function<bool()> &condition, int limitMs = 60'000);

/// Runs a shell command in the test's home and returns its output; the test fails unless it exits with 0.
QByteArray shell(const QString &command);

QString sourcePath(const QString &relativePath);

/// The path of one of our built programs: on the search path, or among those that only other programs start.
QString programPath(const QString &name);

/// The window or sheet of this class that is on screen, if any.
template <typename Window>
Window *visibleWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = dynamic_cast<Window *>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

/// Waits for a window or sheet of this class; throws, failing the test, when none comes.
template <typename Window>
Window &waitForWindow()
{
    if (!waitUntil([] { return visibleWindow<Window>() != nullptr; }))
        throw std::runtime_error("The expected window did not appear");
    return *visibleWindow<Window>();
}
