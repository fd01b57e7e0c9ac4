#pragma once

#include <functional>
#include <memory>
#include <utility>

bool isMainThread();

/// Runs the work on a later turn of the main event loop.
void postToMainThread(std::function<void()> work);

/// Runs the work at once on the main thread, and posts it there from any other.
void onMainThread(std::function<void()> work);

/// The wait behind `askOnMainThread`.
class PendingQuestion
{
public:
    /// Calls `ask` on the main thread and blocks until the question is settled or dropped, or the program quits.
    static void wait(const std::function<void(std::shared_ptr<PendingQuestion>)> &ask);

    /// Releases the worker after running `store`, unless it has been released already.
    void settle(const std::function<void()> &store);
    ~PendingQuestion();

private:
    std::shared_ptr<bool> m_isSettled;
};

/// How a dialog answers a waiting worker. The first call counts; dropping every copy leaves the question unanswered.
template <typename T>
using Answer = std::function<void(T)>;

/// A worker's question: `ask` runs on the main thread with an `Answer<T>`, and the worker waits for that answer.
/// `ask` may refer to the worker's locals, but what it leaves behind to answer later must not.
template <typename T, typename Ask>
T askOnMainThread(T ifUnanswered, Ask ask)
{
    T result = std::move(ifUnanswered);
    PendingQuestion::wait([&](std::shared_ptr<PendingQuestion> question) {
        ask(Answer<T>([question, &result](T answer) { question->settle([&] { result = std::move(answer); }); }));
    });
    return result;
}

/// For quitting, on the main thread: every open and every later question is left unanswered at once.
void abandonQuestions();
/// For tests, which quit many times in one process, once no worker waits: later questions are asked again.
void resumeQuestions();
