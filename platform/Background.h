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
