#pragma once

#include "platform/MainThread.h"

#include <QPointer>
#include <QThreadPool>

/// From the main thread: runs `work` on another thread, then `done` with its result on the main thread, unless the
/// context has been destroyed by then. `work` must not refer to the context.
template <typename Work, typename Done>
void runInBackground(const QObject *context, Work work, Done done)
{
    QThreadPool::globalInstance()->start(
        [context = QPointer(context), work = std::move(work), done = std::move(done)]() mutable {
            postToMainThread([context, result = work(), done = std::move(done)] {
                if (context)
                    done(result);
            });
        });
}

/// The callback, for the main thread, made to do nothing once the context has been destroyed.
template <typename Callback>
auto whileAlive(const QObject *context, Callback callback)
{
    return [context = QPointer(context), callback = std::move(callback)](auto &&...arguments) {
        if (context)
            callback(std::forward<decltype(arguments)>(arguments)...);
    };
}
