#include "tests/archive-library/engine/HandMade.h"
#include "tests/archive-library/engine/Reading.h"

#include <QFileInfo>

#include <future>

#include <sys/resource.h>
#include <sys/wait.h>

using namespace engine;
using namespace testing;

namespace {

qint64 bytesReadSoFar()
{
    return readFile("/proc/thread-self/io").split('\n').first().split(' ').last().toLongLong();
}

} // namespace

TEST(Work, AStopIsHeardInsideALargeEntryWhichNeverBearsItsNameInASharedFolder)
{
    shell("yes | head -c 40M >large || true; cp large twin");
    for (const QString pack : {"zip -q1 a.x large", "zip -q1 a.x large twin", "7zz a -t7z -mx1 a.x large",
                               "bsdtar -zcf a.x large", "7zz a -t7z -mx1 -psecret a.x large"}) {
        SCOPED_TRACE(pack.toStdString());
        shell("rm -f a.x; " + pack);
        Reading reading("a.x", "secret");
        ASSERT_EQ(reading.list(), Success);
        reading.stops = [&] {
            EXPECT_FALSE(QFileInfo::exists("out/large"));
            return !reading.fractions.empty() && !namesIn("out").empty();
        };
        EXPECT_EQ(reading.extract("out", true), Stopped);
        EXPECT_LT(reading.fractions.back(), 0.5);
        EXPECT_THAT(namesIn("out"), IsEmpty());
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child is left";
    }
}

TEST(Work, ASharedFolderStaysUsable)
{
    Reading reading(writeFile("a", tarOf({folder("d", 0), {"d/f", "data", S_IFREG}})));
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(reading.extract("out", true), Success);
        EXPECT_EQ(shell("cd out; stat -c '%n %a' d d/*"), "d 700\nd/f 400\n");
    }
}

TEST(Work, AStreamIsReadOnceEvenWhenItsNamesRaiseTheQuestion)
{
    if (!QFileInfo::exists("/proc/thread-self/io"))
        GTEST_SKIP() << "This kernel does not count what is read";
    writeFile("a", tarOf({{"first", "x"}, {"caf\xe9", randomBytes(8'000'000).toStdString()}}));
    shell("gzip -1 a");
    Reading reading("a.gz");
    reading.givenEncoding = "ISO-8859-1";
    const qint64 before = bytesReadSoFar();
    ASSERT_TRUE(reading.extractsCleanly());
    EXPECT_THAT(bytesReadSoFar() - before, AllOf(Gt(8'000'000), Lt(10'000'000)));
    EXPECT_EQ(reading.extractor->parsedCount(), std::nullopt);
}

TEST(Work, TenJobsMakeDoWithFewDescriptors)
{
    // A file that takes several turns stays open between them.
    shell("for n in $(seq 16); do mkdir -p t/$n; head -c 5M /dev/zero >t/$n/f; done; zip -qr1 a.zip t");
    rlimit limit = {};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = 256;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);

    std::vector<std::future<ResultCode>> jobs(10);
    for (size_t job = 0; job < jobs.size(); ++job)
        jobs[job] = std::async(std::launch::async, [job] { return Reading("a.zip").extract(QString::number(job)); });
    for (auto &job : jobs)
        EXPECT_EQ(job.get(), Success);
}

TEST(Work, JobsShareTheWorkers)
{
    Members members;
    for (int i = 0; i < 1500; ++i) {
        const std::string name = "t/" + std::to_string(i % 7) + "/" + std::to_string(i / 100) + "/" + std::to_string(i);
        members.push_back({name, randomBytes(i % 500 == 0 ? 5'000'000 : i, i).toStdString()});
    }
    writeFile("a.tar", tarOf(members));
    shell("bsdtar -xf a.tar; zip -qr1 a.zip t; zip -qr1 -P secret b.zip t");

    std::vector<std::future<void>> jobs;
    for (const QString archive : {"a.tar", "a.zip", "b.zip"}) {
        jobs.push_back(std::async(std::launch::async, [archive] {
            Reading reading(archive, "secret");
            EXPECT_EQ(reading.extract("out/" + archive), Success);
            EXPECT_THAT(reading.failed, IsEmpty());
        }));
    }
    jobs.clear();
    shell("for job in a.tar a.zip b.zip; do diff -r t out/$job/t; done");
}
