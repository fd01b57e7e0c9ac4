/*
 * Runs whole extraction jobs on archives made in the shell and checks how they end, what lies in
 * the destination and whether the archive was moved to the trash. A job is set up through its
 * wrapper and delegate, started, and finished, with run doing both; unless told otherwise it
 * extracts into "out". The delegate plays the user and counts the questions it is asked. The
 * common thread is that a job which fails, stops or is cancelled leaves nothing in the
 * destination, and that the archive is trashed after a full success alone.
 */
#include "archive-library/Dispatch.h"
#include "platform/FileTree.h"
#include "tests/archive-library/Jobs.h"
#include "tests/support/Decoders.h"
#include "tests/support/FileRights.h"
#include "tests/support/FileSizeLimit.h"

#include <QFile>
#include <QLoggingCategory>

#include <thread>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

QStringList trashed()
{
    // The folder where the desktop's home Trash keeps the items themselves.
    return namesIn(".local/share/Trash/files");
}

void makeEncryptedZip(const QString &password = "right")
{
    writeFile("secret.txt", "the secret");
    // The password goes into the command unquoted, so that a caller can pass a command
    // substitution that yields raw bytes in another encoding. It must therefore hold nothing else
    // that the shell would interpret.
    shell("zip -q -P " + password + " locked.zip secret.txt");
}

QString chooseSavedPasswords(QNLAWrapper &wrapper)
{
    // Both flags together ask for the saved passwords to be tried. The empty string returned is
    // then not taken as a cancelled question.
    wrapper.isTry = wrapper.isCancel = true;
    return {};
}

} // namespace

TEST(Extraction, DeliversOneItemUnderAFreeName)
{
    writeFile("docs/a.txt", "a");
    writeFile("b.txt", "b");
    // This folder of metadata is not counted as an item, so "folder.zip" still yields "docs"
    // alone.
    writeFile("__MACOSX/docs/._a.txt", "fork");
    writeFile("out/b.txt", "mine");
    shell("zip -qr folder.zip docs __MACOSX; zip -q file.zip b.txt; zip -qr both.v2.zip docs b.txt; cp both.v2.zip "
          "...zip");

    // One item keeps its own name, several get a folder named after the archive. A taken name gets
    // its number before the ending: "b(1).txt", and likewise "both(1).v2". "...zip" without its
    // ending would be "..", the parent folder, so a neutral name is used.
    const std::pair<QString, QString> cases[] = {
        {"folder.zip", "docs"},     {"folder.zip", "docs(1)"},     {"file.zip", "b(1).txt"},
        {"both.v2.zip", "both.v2"}, {"both.v2.zip", "both(1).v2"}, {"...zip", "Archive"},
    };
    for (const auto &[archive, result] : cases)
        EXPECT_EQ(ExtractionJob().run({.file = archive}).path, homePath("out/" + result));

    // Six results and the file that was there before.
    EXPECT_EQ(namesIn("out").size(), 7);
    EXPECT_THAT(treeOf("out/both.v2"), ElementsAre("b.txt", "docs/", "docs/a.txt"));
    // The existing file keeps its content and the new one stands beside it, so the two read
    // together give "mineb".
    EXPECT_EQ(readFile("out/b.txt") + readFile("out/b(1).txt"), "mineb");
}

TEST(Extraction, JobsRacingForOneNameAllKeepTheirResult)
{
    writeFile("docs/a.txt", "a");
    shell("zip -qr docs.zip docs");

    std::array<ExtractionJob, 10> jobs;
    // All are started before the first is awaited, so they compete for "docs" and each has to
    // claim a name without overwriting another's.
    for (ExtractionJob &job : jobs)
        job.start({.file = "docs.zip"});
    for (ExtractionJob &job : jobs)
        EXPECT_EQ(readFile(job.finish().path + "/a.txt"), "a");
    EXPECT_EQ(namesIn("out").size(), 10);
}

TEST(Extraction, OffTheMainThreadTheWorkIsDoneInPlace)
{
    writeFile("big", randomBytes(3'000'000));
    shell("zip -q big.zip big");

    ExtractionJob job;
    QList<double> fractions;
    // After the join, and before finish is called, the file is already in place: the work was done
    // inside start. The progress reports still arrive on the main thread.
    std::thread([&] {
        job.start({.file = "big.zip", .progressBlock = [&](double fraction, auto &) {
                       EXPECT_TRUE(isMainThread());
                       fractions << fraction;
                   }});
    }).join();

    EXPECT_THAT(namesIn("out"), ElementsAre("big"));
    EXPECT_TRUE(job.finish().success);
    // value gives a default for an index outside the list, so a job without reports fails this
    // check and does not crash. The comparison below uses less_equal, under which two equal
    // neighbours count as unsorted, so the values must rise strictly.
    EXPECT_EQ(fractions.value(fractions.size() - 1), 1.0);
    // Rising, and in steps that the main thread can keep up with.
    EXPECT_TRUE(std::ranges::is_sorted(fractions, std::less_equal<>()));
    EXPECT_LE(fractions.size(), 501);
}

TEST(Extraction, BadInputFailsAndLeavesNothing)
{
    writeFile("data", randomBytes(200'000));
    writeFile("empty.zip", "");
    writeFile("noise.zip", randomBytes(5000));
    // The 22 bytes of a zip's closing record with all counts at zero: a valid archive that
    // contains nothing.
    writeFile("no-entries.zip", "PK\5\6" + QByteArray(18, 0));
    // The single entry has 200,000 random bytes and the cut comes at 100,000, so no entry is whole
    // and there is nothing to deliver.
    shell("zip -q whole.zip data; head -c 100000 whole.zip > cut.zip; tar czf whole.tgz data; head -c 100000 whole.tgz "
          "> cut.tgz");

    for (const char *archive : {"missing.zip", "empty.zip", "noise.zip", "no-entries.zip", "cut.zip", "cut.tgz"}) {
        // Trashing is requested, so that the empty trash at the end proves something.
        const auto result = ExtractionJob().run({.file = archive, .unlinkOnSuccess = true});
        EXPECT_FALSE(result.success || result.cancelled) << archive;
        EXPECT_THAT(namesIn("out"), IsEmpty()) << archive;
    }
    EXPECT_THAT(trashed(), IsEmpty());
}

TEST(Extraction, AFullDiskOrAnUnwritableDestinationFailsUnaskedAndKeepsTheArchive)
{
    writeFile("d/fits", "small");
    writeFile("d/large", randomBytes(200'000));
    shell("zip -qr a.zip d; tar czf a.tgz d; 7zz a -pright a.7z d");
    makeFolder("out");
    // Set after the archives are made, since they are larger than the limit themselves. While
    // extracting, "fits" can be written and "large" cannot.
    const FileSizeLimit limit(100'000);

    for (const char *archive : {"a.zip", "a.tgz", "a.7z"}) {
        // Not even root can write below a file, or in /proc.
        for (const char *destination : {"out", "d/fits/below", "/proc"}) {
            SCOPED_TRACE(archive + std::string(" to ") + destination);
            ExtractionJob job;
            // This user would agree to go on, so the count of zero below shows that a failed write
            // is not offered as a question.
            job.delegate->mayContinue = true;
            const auto result =
                job.run({.file = archive, .desDir = destination, .pwd = "right", .unlinkOnSuccess = true});

            EXPECT_EQ(result.ending, QNLAWrapper::Ending::writeFailed);
            EXPECT_EQ(job.delegate->continueQuestions, 0);
        }
    }
    EXPECT_THAT(namesIn("out"), IsEmpty());
    EXPECT_THAT(trashed(), IsEmpty());
}

TEST(Extraction, TrashesEveryVolumeOnlyOnceTheResultIsInPlace)
{
    // No numbered form of this name fits into a file name.
    const QString longest(255, 'n');
    writeFile(longest, randomBytes(100'000));
    // 100,000 random bytes in pieces of 64k make two volumes.
    shell("7zz a -v64k set.7z " + longest);

    // The name already has the full 255 bytes that a file name may have, so with this file in the
    // way no numbered name such as "(1)" is possible and the delivery fails at its last step.
    writeFile("out/" + longest, "mine");
    EXPECT_FALSE(ExtractionJob().run({.file = "set.7z.002", .unlinkOnSuccess = true}).success);
    EXPECT_THAT(namesIn("out"), ElementsAre(longest));
    EXPECT_THAT(trashed(), IsEmpty());

    removeTree("out");
    EXPECT_TRUE(ExtractionJob().run({.file = "set.7z.002", .unlinkOnSuccess = true}).success);
    // The job was given the second volume, yet the whole set goes to the trash.
    EXPECT_THAT(trashed(), ElementsAre("set.7z.001", "set.7z.002"));
}

TEST(Extraction, ADamagedEntryNeedsTheUsersLeave)
{
    writeFile("d/bad1", "intact");
    writeFile("d/bad2", "intact");
    writeFile("d/good", "good");
    // Stored without compression, so the text can be found and replaced by one of equal length.
    // The structure stays intact and two checksums fail.
    shell("zip -qr0 damaged.zip d");
    patchFile("damaged.zip", "intact", "broken");

    // A delegate that does not ask is taken to let the job go on, which then tells what it left out.
    for (const std::optional<bool> answer : {std::optional<bool>(), std::optional(false), std::optional(true)}) {
        ExtractionJob job;
        job.delegate->mayContinue = answer;
        const auto result = job.run({.file = "damaged.zip", .unlinkOnSuccess = true});

        // An empty optional is not equal to false, so no answer and yes both go on.
        const bool goesOn = answer != false;
        // Tests whether there is an answer, not what it is. Two damaged entries lead to one
        // question.
        EXPECT_EQ(job.delegate->continueQuestions, answer ? 1 : 0);
        EXPECT_EQ(result.ending, goesOn ? QNLAWrapper::Ending::incomplete : QNLAWrapper::Ending::cancelledByUser);
        EXPECT_EQ(result.path, goesOn ? homePath("out/d") : QString());
        if (goesOn) {
            EXPECT_THAT(job.wrapper->leftOut(), UnorderedElementsAre("d/bad1", "d/bad2"));
        }
        EXPECT_EQ(treeOf("out"), goesOn ? QStringList({"d/", "d/good"}) : QStringList());
        removeTree("out");
    }
    // Even with the user's consent an incomplete result does not cost the archive.
    EXPECT_THAT(trashed(), IsEmpty());
}

TEST(Extraction, OfAnArchiveCutShortWhatIsWholeIsDeliveredUnlessTheUserStops)
{
    using Ending = QNLAWrapper::Ending;
    QStringList names;
    for (int i = 1; i <= 20; ++i) {
        // The leading zero makes the order by name the same as the order of packing, on which the
        // checks by position below rely.
        names << QString("f%1").arg(i, 2, 10, QChar('0'));
        writeFile("d/" + names.back(), randomBytes(20'000, i));
    }
    // The packs store the files without the folder "d", so the entries have the bare names. The
    // zip has its directory at the end, the others are streams.
    const std::pair<const char *, QString> packs[] = {{"cut.zip", "zip -qj whole.zip d/*; cat whole.zip"},
                                                      {"cut.tar.gz", "tar czf - -C d " + names.join(' ')},
                                                      {"cut.tar.xz", "tar cJf - -C d " + names.join(' ')},
                                                      {"cut.tar.zst", "tar --zstd -cf - -C d " + names.join(' ')}};
    for (const auto &[archive, pack] : packs) {
        const QByteArray whole = shell(pack);
        // Twenty files of 20,000 random bytes make about 400,000, so the cut falls near the
        // eighteenth. Where exactly depends on the format, so the number is taken from the result.
        writeFile(archive, whole.left(whole.size() * 9 / 10));
        for (const std::optional<bool> answer : {std::optional<bool>(), std::optional(true), std::optional(false)}) {
            SCOPED_TRACE(std::string(archive) + (answer ? *answer ? " going on" : " stopping" : " unasked"));
            ExtractionJob job;
            job.delegate->mayContinue = answer;
            const auto result = job.run({.file = archive, .unlinkOnSuccess = true});
            EXPECT_EQ(job.delegate->continueQuestions, answer ? 1 : 0);
            if (answer == false) {
                EXPECT_EQ(result.ending, Ending::cancelledByUser);
                EXPECT_THAT(namesIn("out"), IsEmpty());
                continue;
            }
            // The entries before the cut, each as it was packed, and the one that the cut broke off is named.
            ASSERT_EQ(result.ending, Ending::incomplete);
            const QStringList delivered = namesIn(result.path);
            ASSERT_GE(delivered.size(), 10);
            // What was delivered must be an unbroken run from the start.
            EXPECT_EQ(delivered, names.first(delivered.size()));
            // The index is the number delivered: after f01 to f17 it is 17, which is f18, the one
            // that was cut.
            EXPECT_THAT(job.wrapper->leftOut(), ElementsAre(names[delivered.size()]));
            for (const QString &name : delivered)
                EXPECT_EQ(readFile(result.path + '/' + name), readFile("d/" + name)) << name.toStdString();
            removeTree("out");
        }
    }
    EXPECT_THAT(trashed(), IsEmpty());

    // A password that does not fit stays a question of the password, whatever follows.
    makeEncryptedZip();
    // The archive now has two troubles, a cut end and a wrong password, and the password is the
    // one to report because the user can do something about it.
    const QByteArray locked = readFile("locked.zip");
    writeFile("locked.zip", locked.left(locked.size() * 9 / 10));
    EXPECT_EQ(ExtractionJob().run({.file = "locked.zip", .pwd = "wrong"}).ending, Ending::wrongPassword);
}

TEST(Extraction, TellsHowItEnded)
{
    using Ending = QNLAWrapper::Ending;
    makeEncryptedZip();
    writeFile("d/f", randomBytes(100'000));
    // The split makes split.z01 and split.zip, and with the first removed the set is incomplete.
    shell("zip -qr plain.zip d; zip -qr -s 64k split.zip d; rm split.z01");
    writeFile("junk.zip", randomBytes(500));

    struct Case
    {
        const char *archive;
        const char *password = "";
        const char *destination = "";
        bool isVolumes = false;
        bool isStopped = false;
        Ending ending;
    };
    // "locked.zip" without a password ends as cancelled, since the delegate has none to give.
    // "split.zip" appears twice: known as a set it misses a volume, taken as a single file it is
    // simply damaged.
    const Case cases[] = {
        {.archive = "plain.zip", .ending = Ending::succeeded},
        {.archive = "locked.zip", .ending = Ending::cancelledByUser},
        {.archive = "plain.zip", .isStopped = true, .ending = Ending::stopped},
        {.archive = "locked.zip", .password = "wrong", .ending = Ending::wrongPassword},
        {.archive = "split.zip", .isVolumes = true, .ending = Ending::missingVolume},
        {.archive = "split.zip", .ending = Ending::damaged},
        {.archive = "plain.zip", .destination = "/proc", .ending = Ending::writeFailed},
        {.archive = "junk.zip", .ending = Ending::damaged},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(std::string(test.archive) + " ending " + std::to_string(int(test.ending)));
        removeTree("out");
        ExtractionJob job;
        // The flags are set on the wrapper before the job starts, so the stopped case checks that
        // a start does not clear them.
        job.wrapper->isVolumes = test.isVolumes;
        job.wrapper->isStop = test.isStopped;
        const auto result = job.run({.file = test.archive, .desDir = test.destination, .pwd = test.password});
        EXPECT_EQ(result.ending, test.ending);
    }

    // Files that became unreadable after they were chosen: a whole archive, and one volume of a set that is there.
    shell("zip -qr -s 64k set.zip d; chmod 0 set.z01; cp plain.zip unreadable.zip; chmod 0 unreadable.zip");
    // Permission bits do not bind root, so the job is started with such rights laid down. The
    // check then holds whoever runs the tests.
    for (const auto &[archive, isVolumes] : {std::pair("unreadable.zip", false), std::pair("set.zip", true)}) {
        SCOPED_TRACE(archive);
        ExtractionJob job;
        job.wrapper->isVolumes = isVolumes;
        // From a thread of its own, the job runs on that thread.
        withoutRightsOverFiles([&job, file = QString(archive)] { job.start({.file = file}); });
        EXPECT_EQ(job.finish().ending, Ending::noReadPermission);
    }
}

TEST(Extraction, AStopIsNeverLost)
{
    makeEncryptedZip();
    ExtractionJob stoppedEarly;
    stoppedEarly.wrapper->isStop = true;
    ExtractionJob stoppedAtTheEnd;
    // Stops when an entry has been extracted, which for this one-file archive is when the work is
    // as good as done.
    stoppedAtTheEnd.delegate->afterEntry = [](QNLAWrapper &wrapper) { wrapper.isStop = true; };
    for (ExtractionJob *job : {&stoppedEarly, &stoppedAtTheEnd}) {
        const auto result = job->run({.file = "locked.zip", .pwd = "right"});
        // A stop counts neither as a success nor as a cancelled question.
        EXPECT_FALSE(result.success || result.cancelled);
    }

    ExtractionJob stoppedWhileAsking;
    stoppedWhileAsking.delegate->password = [](QNLAWrapper &wrapper) {
        // The stop comes while the question is open, and the answer then asks for the saved
        // passwords. The right one is among them, so a flag cleared for the new tries would show
        // as a success.
        wrapper.isStop = true;
        return chooseSavedPasswords(wrapper);
    };
    EXPECT_FALSE(stoppedWhileAsking.run({.file = "locked.zip", .tryPasswords = {"right"}}).success);
    EXPECT_THAT(namesIn("out"), IsEmpty());

    // The password fits only in the second encoding of the retry, which is stopped after its first entry.
    QLocale::setDefault(QLocale("ja_JP"));
    // A second file, so that the retry is stopped with work still ahead of it.
    writeFile("more.txt", "more");
    shell("zip -q -P \"$(printf 秘密 | iconv -t EUC-JP)\" retried.zip secret.txt more.txt");
    ExtractionJob stoppedInTheRetry;
    stoppedInTheRetry.delegate->afterEntry = [](QNLAWrapper &wrapper) { wrapper.isStop = true; };
    const auto result = stoppedInTheRetry.run({.file = "retried.zip", .pwd = "秘密"});
    EXPECT_FALSE(result.success || result.cancelled);
    EXPECT_THAT(namesIn("out"), IsEmpty());
}

TEST(Extraction, ShuttingDownEndsAJobThatWaitsForAnAnswer)
{
    makeEncryptedZip();
    ExtractionJob job;
    // Keeps the callback without calling it, so the job stays blocked in its question.
    Answer<QString> neverGiven;
    job.delegate->password = [&](auto &) {
        return askOnMainThread(QString(), [&](auto answer) { neverGiven = answer; });
    };
    job.start({.file = "locked.zip"});
    // Shutting down earlier could end the job before it asks, which would test something else.
    ASSERT_TRUE(waitUntil([&] { return neverGiven != nullptr; }));

    shutDownArchiveLibrary();
    EXPECT_THAT(namesIn("out"), IsEmpty());
    EXPECT_FALSE(job.finish().success);
    // The library is shared by the tests, so the following ones need it running again.
    restartArchiveLibrary();
}

TEST(Extraction, ADecoderThatDiesMidwayEndsOnlyItsJobAndLeavesNothing)
{
    // The sound archive is a copy of the faulty one, so the name alone decides which of them the
    // fault strikes.
    shell("seq 100000 >first; seq 5 >second; bsdtar -cJf faulty.tar.xz first second; cp faulty.tar.xz sound.tar.xz");
    const DecoderFault fault("crash-late:pass");
    ExtractionJob faulty;
    ExtractionJob sound;
    faulty.start({.file = "faulty.tar.xz"});
    // A separate destination, so that "out" shows just what the faulty job leaves.
    sound.start({.file = "sound.tar.xz", .desDir = makeFolder("other")});
    const auto result = faulty.finish();
    EXPECT_FALSE(result.success || result.cancelled);
    EXPECT_EQ(faulty.wrapper->extractError, engine::IllegalData);
    EXPECT_THAT(namesIn("out"), IsEmpty());
    // An assertion, because the next line uses a result path that exists on success alone.
    ASSERT_TRUE(sound.finish().success);
    EXPECT_EQ(readFile(sound.result->path + "/first"), readFile("first"));
}

TEST(Extraction, ShuttingDownEndsDecodersWhereverTheyAre)
{
    // One job is held while its archive is being parsed, the other while it is being extracted, so
    // the shutdown has to reach decoders in both stages.
    writeFile("loop.xar", loopingXar());
    shell("seq 100000 >numbers; 7zz a -m0=PPMd faulty.7z numbers >/dev/null");
    const DecoderFault fault("hang:-so");
    ExtractionJob parsing;
    ExtractionJob extracting;
    parsing.start({.file = "loop.xar"});
    extracting.start({.file = "faulty.7z", .desDir = makeFolder("other")});
    // Both decoders must be running before the shutdown, or there would be nothing to end.
    ASSERT_EQ(busyDecoders(2).size(), 2);

    shutDownArchiveLibrary();
    // No child process may remain once the call has returned.
    EXPECT_FALSE(hasChildren());
    EXPECT_THAT(namesIn("out"), IsEmpty());
    EXPECT_THAT(namesIn("other"), IsEmpty());
    EXPECT_FALSE(parsing.finish().success);
    EXPECT_FALSE(extracting.finish().success);
}

TEST(Password, IsAskedForOnce)
{
    writeFile("secret.txt", "the secret");
    // Four ways to need a password: the traditional zip encryption, AES in a zip, a 7z with
    // encrypted data, and a 7z whose names are encrypted too, which cannot even be listed without
    // it.
    shell("zip -q -P right old.zip secret.txt; 7zz a -tzip -mem=AES256 -pright aes.zip secret.txt;"
          "7zz a -pright data.7z secret.txt; 7zz a -pright -mhe names.7z secret.txt");

    for (const char *archive : {"old.zip", "aes.zip", "data.7z", "names.7z"}) {
        // The empty answer is a cancelled question, so it must end as cancelled and not as a wrong
        // password.
        for (const QString answer : {"", "wrong", "right"}) {
            SCOPED_TRACE(archive + (' ' + answer.toStdString()));
            ExtractionJob job;
            job.delegate->password = [&](auto &) { return answer; };
            const auto result = job.run({.file = archive});

            EXPECT_EQ(job.delegate->passwordQuestions, 1);
            EXPECT_EQ(job.delegate->continueQuestions, 0);
            EXPECT_EQ(result.cancelled, answer.isEmpty());
            EXPECT_EQ(job.wrapper->inputPwdStruct().pwdFailedBreak, answer == "wrong");
            EXPECT_EQ(namesIn("out"), answer == "right" ? QStringList("secret.txt") : QStringList());
        }
        // The right answer came last, so its file is still there and can be read before the folder
        // is cleared for the next archive.
        EXPECT_EQ(readFile("out/secret.txt"), "the secret");
        removeTree("out");
    }
}

TEST(Password, AppearsInNoCommandLineEnvironmentOrLog)
{
    writeFile("secret.txt", "the secret");
    shell("7zz a -pSesame-1 faulty.7z secret.txt");
    // Switches on the most detailed messages, so that the check covers them too.
    QLoggingCategory::setFilterRules("velmo.*=true");
    testing::internal::CaptureStderr();
    {
        // Held where 7zz is about to start with the password.
        const DecoderFault fault("hang:-so");
        ExtractionJob job;
        job.start({.file = "faulty.7z", .pwd = "Sesame-1"});
        const pid_t decoder = busyDecoder();
        ASSERT_GT(decoder, 0);
        const QString process = "/proc/" + QString::number(decoder);
        // The kernel separates the arguments by zero bytes. With blanks in their place the command
        // can be searched as one line.
        const QByteArray commandLine = readFile(process + "/cmdline").replace('\0', ' ');
        EXPECT_THAT(commandLine.toStdString(), testing::HasSubstr("7zz x -so"));
        EXPECT_THAT(commandLine.toStdString(), testing::Not(testing::HasSubstr("Sesame")));
        // Only a user who may trace the decoder can read its environment.
        QFile environment(process + "/environ");
        if (environment.open(QFile::ReadOnly)) {
            EXPECT_THAT(environment.readAll().toStdString(), testing::Not(testing::HasSubstr("Sesame")));
        }
        // The held decoder would not end by itself, so the job is stopped before finish waits for
        // it.
        job.wrapper->isStop = true;
        EXPECT_FALSE(job.finish().success);
    }
    // A wrong and a right password run through without the fault, to collect the messages of both
    // endings. Both passwords share the word searched for below.
    EXPECT_FALSE(ExtractionJob().run({.file = "faulty.7z", .pwd = "Sesame-2"}).success);
    EXPECT_TRUE(ExtractionJob().run({.file = "faulty.7z", .pwd = "Sesame-1"}).success);
    const std::string logged = testing::internal::GetCapturedStderr();
    // Shows that messages were captured at all. Without it an empty log would pass the next check.
    EXPECT_THAT(logged, testing::HasSubstr("faulty.7z"));
    EXPECT_THAT(logged, testing::Not(testing::HasSubstr("Sesame")));
}

TEST(Password, SavedOnesAreTriedUntilOneFits)
{
    makeEncryptedZip();
    // The list that fails comes first, because the successful one moves "locked.zip" to the trash.
    for (const QStringList &saved : {QStringList{"one", "two"}, QStringList{"one", "right", "three"}}) {
        ExtractionJob job;
        job.delegate->password = chooseSavedPasswords;
        int runs = 0;
        const auto result = job.run({.file = "locked.zip",
                                     .tryPasswords = saved,
                                     .unlinkOnSuccess = true,
                                     .archiveParsedBlock = [&](auto, auto &) { ++runs; }});

        // One run without a password and two with saved ones. In the second list "right" fits, so
        // "three" is not tried.
        EXPECT_EQ(runs, 3);
        EXPECT_EQ(result.ending,
                  saved.contains("right") ? QNLAWrapper::Ending::succeeded : QNLAWrapper::Ending::wrongPassword);
        // The wrapper keeps the last password tried: "two" in the first round, "right" in the
        // second.
        EXPECT_EQ(job.wrapper->inputPwdStruct().password, saved[1]);
        EXPECT_EQ(trashed().size(), result.success ? 1 : 0);
    }
}

TEST(Password, ASavedOneThatYieldsOnlyEmptyFilesDoesNotCostTheArchive)
{
    // An empty file has no content that could prove a password right, so the job does not count as
    // a success and the archive stays where it is.
    writeFile("d/sub/empty", "");
    shell("zip -qr -P right hollow.zip d");
    ExtractionJob job;
    job.delegate->password = chooseSavedPasswords;

    EXPECT_FALSE(job.run({.file = "hollow.zip", .tryPasswords = {"right"}, .unlinkOnSuccess = true}).success);
    EXPECT_THAT(trashed(), IsEmpty());
}

TEST(Password, ARejectedOneIsTriedInTheLanguagesEncodings)
{
    QLocale::setDefault(QLocale("ja_JP"));
    // The second candidate, so that the first has failed before it.
    makeEncryptedZip("$(printf 秘密 | iconv -t EUC-JP)");
    // The folder that the retry would use is already there and belongs to the user.
    writeFile("out/locked/mine", "mine");

    const auto result = ExtractionJob().run({.file = "locked.zip", .pwd = "秘密"});
    // A retry extracts into a folder named after the archive, even for one file, and takes
    // "locked(1)" because "locked" is in use.
    EXPECT_EQ(result.path, homePath("out/locked(1)"));
    EXPECT_THAT(treeOf("out"), ElementsAre("locked/", "locked/mine", "locked(1)/", "locked(1)/secret.txt"));

    ExtractionJob wrong;
    EXPECT_FALSE(wrong.run({.file = "locked.zip", .pwd = "違う"}).success);
    EXPECT_TRUE(wrong.wrapper->inputPwdStruct().pwdFailedBreak);
    // All candidates failed, and none of them left a folder behind.
    EXPECT_EQ(namesIn("out").size(), 2);

    // Several items lie right inside the folder, as they do when the first password fits.
    writeFile("more.txt", "more");
    shell("zip -q -P \"$(printf 秘密 | iconv -t EUC-JP)\" two.zip secret.txt more.txt");
    const QString two = ExtractionJob().run({.file = "two.zip", .pwd = "秘密"}).path;
    EXPECT_EQ(two, homePath("out/two"));
    EXPECT_THAT(treeOf(two), ElementsAre("more.txt", "secret.txt"));
}

TEST(Password, ACandidateThatFitsButCannotBeWrittenIsNotCalledAWrongPassword)
{
    QLocale::setDefault(QLocale("ja_JP"));
    writeFile("d/fits", "small");
    writeFile("d/large", randomBytes(200'000));
    shell("zip -qr -P \"$(printf 秘密 | iconv -t EUC-JP)\" locked.zip d");
    // Set after packing. The large file exceeds it, so the fitting password meets a write error in
    // the middle of the retry.
    const FileSizeLimit limit(100'000);

    // EUC-JP, the second candidate, opens the archive; the later ones are rejected.
    const auto result = ExtractionJob().run({.file = "locked.zip", .pwd = "秘密"});
    // The write error has to end the retry. Were the later candidates still tried, their rejection
    // would hide it behind a wrong password.
    EXPECT_EQ(result.ending, QNLAWrapper::Ending::writeFailed);
    EXPECT_THAT(namesIn("out"), IsEmpty());
}

TEST(Password, TheRetrysFolderIsNamedAfterTheSet)
{
    // The whole volume ending goes, "7z.002" as well as "part2.rar", so the name is the same
    // whichever volume was opened. Of "tar.gz" just the last part is dropped.
    const std::pair<QString, QString> cases[] = {
        {"/x/photos.7z.002", "photos"}, {"photos.part2.rar", "photos"}, {"photos.tar.gz", "photos.tar"}};
    for (const auto &[path, name] : cases)
        EXPECT_EQ(QNLAWrapper::getFileNameFromPath(path), name);
}
