/*
 * Runs real extractions and compressions through the manager's queue and checks the limit, the
 * order, cancelling, release and shutdown. An extraction without a password stops at its question,
 * which Questions keeps open; a test looks at the queue in that state and may answer by taking the
 * stored entry and calling it. The jobs note their progress in m_events. The queue takes its limit
 * when it is first used, so a test that wants another sets it before its first job.
 */
#include "Common/operations/QNAsyncCompressionOperation.h"
#include "Common/operations/QNAsyncExtractionOperation.h"
#include "Common/operations/QNOperationQueueManager.h"
#include "Common/settings/QNDefaults.h"
#include "archive-library/Dispatch.h"
#include "platform/MainThread.h"
#include "tests/support/Rows.h"
#include "tests/support/Support.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Leaves each password question open, which holds its job in the middle of its work.
struct Questions : QNLAWrapperDelegate
{
    QString unarchiverNeedPassword(QNLAWrapper &wrapper) override
    {
        // Questions are filed under the archive's name, such as "a.zip".
        const QString name = std::any_cast<QNFile>(wrapper.archiveObject).fileObject.name;
        return askOnMainThread(QString(), [&](auto answer) { open[name] = answer; });
    }

    bool waitFor(const QStringList &names)
    {
        // QMap returns its keys sorted, so the names must be given in alphabetical order. The
        // match is exact: one question too many fails it as well.
        return waitUntil([&] { return open.keys() == names; });
    }

    QMap<QString, Answer<QString>> open;
};

class ActionQueue : public testing::Test
{
protected:
    void TearDown() override
    {
        // A test may have shut the manager down already, so this can be the second call.
        m_manager.shutDown();
        restartArchiveLibrary();
    }

    OperationQueue &queue() { return m_manager.actionQueue(); }

    bool waitUntilIdle()
    {
        return waitUntil([this] { return queue().operationCount() == 0; });
    }

    /// Queues the extraction of a new archive whose password is "pw".
    std::shared_ptr<QNAsyncOperation> extract(const QString &name, const std::optional<QString> &password = {})
    {
        // With -m, zip deletes the text file once it is packed, so only the archive is left beside
        // the output folder.
        shell(QString("echo content > %1.txt; zip -qm -P pw %1.zip %1.txt").arg(name));
        auto job = std::make_shared<QNAsyncExtractionOperation>(rowFor(name + ".zip"), makeFolder("out"), password,
                                                                QStringList(), false, false, m_questions);
        // Compressions keep the priority they are made with, which lets them overtake waiting
        // extractions.
        job->queuePriority = QueuePriority::veryLow;
        job->startedParsingBlock = [=, this] { m_events << name + " started"; };
        job->extractionCompletionBlock = [=, this](QNLAWrapper::Ending ending, const QString &path, QNLAWrapper &) {
            const bool success = ending == QNLAWrapper::Ending::succeeded;
            const bool cancelled = ending == QNLAWrapper::Ending::cancelledByUser;
            // A path is reported only for a success; any other ending gives an empty one.
            EXPECT_EQ(path, success ? homePath("out/" + name + ".txt") : QString());
            m_events << name + (success ? " done" : cancelled ? " cancelled" : " failed");
        };
        queue().addOperation(job);
        return job;
    }

    void compress(const QStringList &sources, const QString &name, const QString &password = {})
    {
        QList<QNFile> rows;
        for (const QString &source : sources)
            rows << rowFor(source);
        auto job = std::make_shared<QNAsyncCompressionOperation>(rows, homePath(name), password, 5, 0);
        job->compressionCompletionBlock = [=, this](bool success, bool, const QStringList &paths, QNLABaseWrapper &) {
            // Unlike an extraction, a compression names its target even when it fails.
            EXPECT_THAT(paths, ElementsAre(homePath(name)));
            m_events << name + (success ? " done" : " failed");
        };
        queue().addOperation(job);
    }

    QStringList m_events;
    std::shared_ptr<Questions> m_questions = std::make_shared<Questions>();
    // Declared last and so destroyed first, while the events and questions that its jobs use still
    // exist.
    QNOperationQueueManager m_manager;
};

} // namespace

TEST_F(ActionQueue, RunsThreeJobsAtOnceAndKeepsTheLimitItWasMadeWith)
{
    // Makes the queue under the default limit. The 10 set afterwards must not reach it, or the
    // fourth job would start as well.
    queue();
    QNDefaults::set(Settings::maximumTasks, 10);
    for (const char *name : {"a", "b", "c"})
        extract(name);
    const auto fourth = extract("d");
    ASSERT_TRUE(m_questions->waitFor({"a.zip", "b.zip", "c.zip"}));
    // The job is held up by nothing but the lack of a free place.
    EXPECT_TRUE(fourth->isReady());

    // Taking the entry out also removes it from the names that waitFor() compares. The right
    // password lets b finish, and d moves into its place.
    m_questions->open.take("b.zip")("pw");
    ASSERT_TRUE(m_questions->waitFor({"a.zip", "c.zip", "d.zip"}));
    EXPECT_EQ(readFile("out/b.txt"), "content\n");
}

TEST_F(ActionQueue, CompressionsGoBeforeWaitingExtractions)
{
    QNDefaults::set(Settings::maximumTasks, 1);
    writeFile("folder/inner.txt", "inner");
    writeFile("loose.txt", "loose");
    // The first extraction finds the single place free and starts at once, so the compressions can
    // only overtake b and c.
    extract("a", "pw");
    extract("b", "pw");
    compress({"folder", "loose.txt"}, "Backup.tar.zip", "secret");
    // The target lies below a plain file, so it cannot be created. The jobs after it must run all
    // the same.
    compress({"loose.txt"}, "loose.txt/impossible.zip");
    extract("c", "wrong");

    ASSERT_TRUE(waitUntilIdle());
    // The wrong password ends c as a failure. Had it opened a question instead, the queue would
    // not have become idle.
    EXPECT_THAT(m_events, ElementsAre("a started", "a done", "Backup.tar.zip done", "loose.txt/impossible.zip failed",
                                      "b started", "b done", "c started", "c failed"));
    // The exclamation mark demands that the wrong password fails before the right one is tried,
    // which shows that the archive is encrypted. The first output goes to the error stream to stay
    // out of the comparison. The sources lie in a folder named after the archive without its last
    // suffix: Backup.tar.
    EXPECT_EQ(
        shell("! unzip -tq -P wrong Backup.tar.zip >&2 && unzip -p -P secret Backup.tar.zip Backup.tar/loose.txt"),
        "loose");
}

TEST_F(ActionQueue, ACancelledJobLeavesAtOnceAndAWaitingOneNeverRuns)
{
    QNDefaults::set(Settings::maximumTasks, 1);
    extract("running");
    int completions = 0;
    const auto waiting = extract("waiting");
    waiting->completionBlock = [&] { ++completions; };
    extract("next", "pw");
    // The first job now holds the only place, and the other two are waiting.
    ASSERT_TRUE(m_questions->waitFor({"running.zip"}));

    EXPECT_TRUE(m_manager.cancelExtraction(rowFor("waiting.zip")));
    // The job has left the queue, so there is nothing more to cancel. Cancelling it once more
    // directly must not complete it again, which the count of 1 at the end confirms.
    EXPECT_FALSE(m_manager.cancelExtraction(rowFor("waiting.zip")));
    waiting->cancel();
    EXPECT_TRUE(m_manager.cancelExtraction(rowFor("running.zip")));
    // Only "next" still counts, though the question of "running" is open. It then gets the place
    // and finishes before that question is answered.
    EXPECT_EQ(queue().operationCount(), 1);
    ASSERT_TRUE(waitUntilIdle());

    // Even the right password, coming late, must not revive the cancelled job: it ends as failed
    // and leaves no file in "out". The waiting job adds no event at all, which makes four.
    m_questions->open.take("running.zip")("pw");
    ASSERT_TRUE(waitUntil([&] { return m_events.size() == 4; }));
    EXPECT_THAT(m_events, ElementsAre("running started", "next started", "next done", "running failed"));
    EXPECT_THAT(namesIn("out"), ElementsAre("next.txt"));
    EXPECT_EQ(completions, 1);
}

TEST_F(ActionQueue, AJobCountsDuringItsCompletionAndIsReleasedAfterwards)
{
    // Random data hardly shrinks, so the archive stays near 3 MB and gives the extraction some
    // progress to report.
    shell("head -c 3000000 /dev/urandom > big; zip -qm big.zip big");
    auto job = std::make_shared<QNAsyncExtractionOperation>(rowFor("big.zip"), homePath(), std::nullopt, QStringList(),
                                                            false, false, nullptr);
    double progress = 0;
    QList<qsizetype> counts;
    // exchange() stores the new fraction and returns the last one, so each report must be higher
    // than the one before.
    job->extractionProgressBlock = [&](double fraction) { EXPECT_GT(fraction, std::exchange(progress, fraction)); };
    job->extractionCompletionBlock = [&](auto &&...) { counts << queue().operationCount(); };
    // The job holds itself through this block. It can be released only if the block is dropped
    // after it has run.
    job->completionBlock = [&, job] { counts << queue().operationCount(); };
    const std::weak_ptr watched = job;
    // Hands over the test's own reference; if it were kept, the weak pointer could not expire.
    queue().addOperation(std::exchange(job, {}));

    ASSERT_TRUE(waitUntil([&] { return watched.expired(); }));
    // The job still counts while it reports the result, and no longer when completionBlock runs.
    EXPECT_THAT(counts, ElementsAre(1, 0));
    EXPECT_GT(progress, 0.99);
}

TEST_F(ActionQueue, ShutsDownInTheMiddleOfAQuestionAndLeavesNothingBehind)
{
    QNDefaults::set(Settings::maximumTasks, 1);
    writeFile("loose.txt", "loose");
    extract("asking");
    compress({"loose.txt"}, "out/waiting.zip");
    ASSERT_TRUE(m_questions->waitFor({"asking.zip"}));

    // Called while the question is open: it has to return without an answer and empty the queue,
    // including the compression that has not begun.
    m_manager.shutDown();
    EXPECT_EQ(queue().operationCount(), 0);
    // Neither a partly extracted file nor waiting.zip may be there.
    EXPECT_THAT(namesIn("out"), IsEmpty());
    // The stopped job's completion refers to this test.
    ASSERT_TRUE(waitUntil([&] { return m_events.size() == 2; }));
}
