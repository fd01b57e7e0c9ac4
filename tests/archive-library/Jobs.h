/*
 * Lets a test run extractions and listings, which answer through callbacks, like plain calls.
 * ExtractionJob completes the job's paths, starts the wrapper with its delegate and keeps what the
 * completion block reports until finish picks it up; listArchive does the same for a listing. Set
 * the delegate's answers before start, and keep the ExtractionJob alive until completion, because
 * the block captures this. Use one ExtractionJob per extraction, since result is not reset between
 * runs.
 */
#pragma once

#include "archive-library/QNLAPreviewWrapper.h"
#include "archive-library/QNLAWrapper.h"
#include "platform/MainThread.h"
#include "tests/support/Files.h"
#include "tests/support/Support.h"

/// An extraction into "out", with a delegate whose answers a test can set.
struct ExtractionJob
{
    struct Delegate : QNLAWrapperDelegate
    {
        // Both functions get the wrapper, so a test can act on the running job from inside a
        // callback.
        std::function<QString(QNLAWrapper &)> password = [](QNLAWrapper &) { return QString(); };
        std::function<void(QNLAWrapper &)> afterEntry = [](QNLAWrapper &) {};
        /// None stands for a delegate that leaves the question to the library.
        std::optional<bool> mayContinue;
        // Atomic, so a callback on another thread can count while the test reads.
        std::atomic<int> passwordQuestions = 0;
        std::atomic<int> continueQuestions = 0;

        QString unarchiverNeedPassword(QNLAWrapper &wrapper) override
        {
            ++passwordQuestions;
            return password(wrapper);
        }
        bool unarchiverContinueWithError(QNLAWrapper &wrapper, const QString &entry) override
        {
            if (!mayContinue)
                return QNLAWrapperDelegate::unarchiverContinueWithError(wrapper, entry);
            // Counts just the questions that the test answers itself; those passed to the base
            // class return before this.
            ++continueQuestions;
            return *mayContinue;
        }
        void unarchiverDidExtracted(QNLAWrapper &wrapper, int, int) override { afterEntry(wrapper); }
    };

    struct Result
    {
        bool success = false;
        bool cancelled = false;
        QString path;
        QNLAWrapper::Ending ending = QNLAWrapper::Ending::damaged;
    };

    std::shared_ptr<QNLAWrapper> wrapper = std::make_shared<QNLAWrapper>();
    std::shared_ptr<Delegate> delegate = std::make_shared<Delegate>();
    std::optional<Result> result;

    void start(QNLAWrapper::Extraction job)
    {
        job.file = homePath(job.file);
        // An empty desDir selects the folder "out"; a given one is resolved like the archive's
        // path.
        job.desDir = job.desDir.isEmpty() ? makeFolder("out") : homePath(job.desDir);
        job.compeleteBlock = [this](QNLAWrapper::Ending ending, const QString &path, QNLAWrapper &wrapper) {
            using Ending = QNLAWrapper::Ending;
            EXPECT_TRUE(isMainThread());
            EXPECT_FALSE(result) << "completed twice";
            // A path must come with the endings succeeded and incomplete, and with no other.
            EXPECT_EQ(path.isEmpty(), ending != Ending::succeeded && ending != Ending::incomplete);
            // Of an archive cut between entries, nothing can be named.
            if (ending != Ending::incomplete) {
                EXPECT_THAT(wrapper.leftOut(), testing::IsEmpty());
            }
            // Success is read from the path, so an incomplete extraction has success true as well;
            // check ending to tell the two apart.
            result = Result{!path.isEmpty(), ending == Ending::cancelledByUser, path, ending};
        };
        // Must be set before the job starts, as the job may ask for a password at once.
        wrapper->delegate = delegate;
        wrapper->unarchiveFile(job);
    }

    Result finish()
    {
        EXPECT_TRUE(waitUntil([this] { return result.has_value(); }));
        // If the wait ran out, value() throws and ends the test here instead of handing back an
        // invented result.
        return result.value();
    }

    Result run(const QNLAWrapper::Extraction &job)
    {
        start(job);
        return finish();
    }
};

/// The listing, or null when it failed.
inline QNLAPreviewWrapper::Listing listArchive(QNLAPreviewWrapper &wrapper, const QString &archive)
{
    // The optional separates "no answer yet" from an answer that is a null listing, so a failed
    // listing also ends the wait.
    std::optional<QNLAPreviewWrapper::Listing> result;
    wrapper.loadPreviewArchiveItems(homePath(archive), [&](const auto &listing, bool, auto &) { result = listing; });
    EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
    return result.value();
}
