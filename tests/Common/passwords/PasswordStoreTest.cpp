/*
 * Runs the password store against a real SQLite file and checks what is left after a restart, a
 * failed save, a killed process, a refused keyring, a damaged file and an import from older
 * folders. One AppRun stands for one launch of the application, so letting one go and making
 * another is a restart, and two at once show what is in memory against what is on disk. runSql()
 * changes the file behind the back of those classes. The fixture's tests have a keyring service,
 * while the last test does without.
 */
#include "Common/passwords/QNPasswordManager.h"
#include "platform/FileTree.h"
#include "platform/Keyring.h"
#include "platform/Log.h"
#include "platform/StandardFolders.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Files.h"
#include "tests/support/KeyringService.h"
#include "tests/support/Support.h"

#include <QFileInfo>
#include <QUrl>

#include <thread>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

QString storePath()
{
    return StandardFolders::applicationSupport() + "/PasswordItems.sqlite";
}

/// What one run of the application holds.
struct AppRun
{
    // The order of these members matters: the stack is built on the keyring and the manager on the
    // stack, and they are destroyed the other way round.
    Keyring keyring;
    QNCoreDataStack stack{storePath(), keyring};
    QNPasswordManager manager{stack};

    void record(const QString &name, qint64 size, const QString &password)
    {
        manager.updatePasswordWithUrl(QUrl::fromLocalFile("/archives/" + name), name, size, password);
    }
};

void runSql(const QString &path, const QStringList &statements)
{
    // SQLite takes an empty file for an empty database, so a store that isn't there yet can be
    // filled like an existing one.
    if (!QFileInfo::exists(path))
        writeFile(path, {});
    Database database(path, Database::Mode::ReadAndWrite);
    // A failing statement ends only this function. The test is marked as failed, but its body runs
    // on.
    for (const QString &statement : statements)
        ASSERT_TRUE(database.run(statement)) << database.lastError().toStdString();
}

QString olderFolder(const QString &name)
{
    return StandardFolders::applicationSupport() + '/' + name;
}

// The values are pasted in as SQL, one row for each pair of parentheses, so a caller can also pass
// NULL or a blob such as x'41'.
void writeOlderStore(const QString &name, const QString &values)
{
    runSql(olderFolder(name) + "/PasswordItems.sqlite",
           {"CREATE TABLE ZPASSOWRDNOTE (Z_PK INTEGER PRIMARY KEY, ZPASSWORD VARCHAR)",
            "INSERT INTO ZPASSOWRDNOTE (ZPASSWORD) VALUES " + values});
}

class PasswordStore : public testing::Test
{
protected:
    // Made before the test's body and destroyed after it, so it outlives every AppRun the body
    // creates.
    KeyringService m_service;
};

} // namespace

TEST_F(PasswordStore, ArchivePasswordsAreFoundByExactNameAndSizeAfterARestart)
{
    // Quotes and a percent sign would upset a query that had the name pasted into it or matched it
    // as a pattern.
    const QString oddName = "it's 100% \"mine\".tar.gz";
    {
        AppRun run;
        run.record("abc", -1, "first");
        run.record(oddName, 7, "密码");
        run.record("b.zip", 7, "密码");
    }
    const QDateTime inserted = AppRun().stack.allPasswordItems().at(0).lastUpdateDate;
    // Same name and size as the first record, so this replaces its password instead of adding a
    // fourth item.
    AppRun().record("abc", -1, "replaced");

    AppRun run;
    EXPECT_THAT(run.manager.retrievePasswords(), ElementsAre("replaced", "密码", "密码"));
    EXPECT_EQ(run.manager.retrievePasswordMatching(oddName, 7), "密码");
    EXPECT_EQ(run.manager.retrievePasswordMatching(oddName, 8), std::nullopt);

    const QList<PasswordItem> items = run.stack.allPasswordItems();
    // This is the MD5 of the text "abc", so it is the name that is hashed.
    EXPECT_EQ(items.at(0).md5, "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(items.at(0).type, "");
    // Replacing the password left the date as it was when the item was inserted.
    EXPECT_EQ(items.at(0).lastUpdateDate, inserted);
    EXPECT_EQ(items.at(1).type, "gz");
}

TEST_F(PasswordStore, NotesAreUniqueByExactTextAndADeletionWaitsForTheNextSave)
{
    AppRun run;
    EXPECT_TRUE(run.manager.addPasswordNote("note"));
    EXPECT_FALSE(run.manager.addPasswordNote("note"));
    EXPECT_TRUE(run.manager.addPasswordNote("Note"));

    // The deletion so far exists only in this run: a second one still reads both notes from the
    // file. Added notes, in contrast, are already there without a call to saveContext().
    run.stack.deleteObject(run.stack.allPasswordNotes().at(0).objectID);
    EXPECT_THAT(run.manager.retrievePasswordNotes(), ElementsAre("Note"));
    EXPECT_THAT(AppRun().manager.retrievePasswordNotes(), ElementsAre("note", "Note"));
    EXPECT_TRUE(run.stack.saveContext());
    EXPECT_THAT(AppRun().manager.retrievePasswordNotes(), ElementsAre("Note"));
}

TEST_F(PasswordStore, OffersTheLastFiveCompressionPasswordsThatWorkersStoredWhileTheMainThreadWaited)
{
    AppRun run;
    const auto insertAll = [&] {
        // Both threads insert in the same order, so 1 to 7 are first stored in that order
        // whichever thread is ahead. The repeated "2" keeps its old place, or it would head the
        // list.
        for (const char *password : {"1", "2", "3", "4", "5", "6", "7", "2"})
            run.manager.insertCompressPasswordWithPassword(password);
    };
    {
        // Each jthread joins when it goes out of scope. The main thread blocks there, so a worker
        // that needed it to do the saving would never finish.
        const std::jthread one(insertAll);
        const std::jthread another(insertAll);
    }
    EXPECT_THAT(AppRun().manager.retrieveCompressPassword(), ElementsAre("7", "6", "5", "4", "3"));
}

TEST_F(PasswordStore, NoFileHoldsAPasswordInTheClear)
{
    AppRun run;
    run.record("a.zip", 1, "clear-item");
    run.manager.addPasswordNote("clear-note");
    run.manager.insertCompressPasswordWithPassword("clear-compress");

    // The archive's name is readable in the file, which shows that the record was written and that
    // only passwords are hidden.
    EXPECT_TRUE(readFile(storePath()).contains("a.zip"));
    // The optional zero byte after each letter lets the pattern match UTF-8 as well as UTF-16
    // text. grep fails when it finds nothing, hence the "|| true".
    EXPECT_EQ(shell("grep -rlaP -D skip 'c\\x00?l\\x00?e\\x00?a\\x00?r\\x00?-' . || true"), "");
    EXPECT_EQ(shell("stat -c %a " + storePath()), "600\n");
}

TEST_F(PasswordStore, ReadsPlainValuesAndSkipsAbsentOrDamagedOnes)
{
    AppRun().manager.addPasswordNote("damaged");
    // Cutting off the last byte leaves a value that can no longer be decrypted. Of the five rows
    // then in the table, only the plain text can be offered, and it counts as present when the
    // same note is added again.
    runSql(storePath(), {"UPDATE ZPASSOWRDNOTE SET ZPASSWORD = substr(ZPASSWORD, 1, length(ZPASSWORD) - 1)",
                         "INSERT INTO ZPASSOWRDNOTE (ZPASSWORD) VALUES (NULL), (x'01'), ('plain')"});
    AppRun run;
    EXPECT_THAT(run.manager.retrievePasswordNotes(), ElementsAre("plain"));
    EXPECT_FALSE(run.manager.addPasswordNote("plain"));
}

TEST_F(PasswordStore, AFailedSaveGoesOutWithTheNextOne)
{
    AppRun run;
    // With its table renamed, the compression password can't be stored, while the table for the
    // note is still in place. Finding "note" exactly once at the end shows that the failed save
    // neither lost it nor left a first copy behind.
    runSql(storePath(), {"ALTER TABLE ZCOMPRESSPASSWORD RENAME TO AWAY"});
    run.stack.insertPasswordNote("note");
    run.stack.insertCompressPassword("compress");
    EXPECT_FALSE(run.stack.saveContext());

    runSql(storePath(), {"ALTER TABLE AWAY RENAME TO ZCOMPRESSPASSWORD"});
    EXPECT_TRUE(run.stack.saveContext());
    EXPECT_THAT(AppRun().manager.retrievePasswordNotes(), ElementsAre("note"));
    EXPECT_THAT(AppRun().manager.retrieveCompressPassword(), ElementsAre("compress"));
}

TEST_F(PasswordStore, BeingKilledInTheMiddleOfASaveLosesNothingEarlier)
{
    AppRun run;
    run.record("a.zip", 1, "item");
    run.manager.addPasswordNote("note");
    const QByteArray before = readFile(storePath());

    // The child inherits the key, and dies as the file grows, when its old pages have already been overwritten.
    const auto saveAndDie = [&] {
        // The new note alone has four times as many characters as the file has bytes, so the save
        // must run into a limit of twice the file's size. SIGKILL can't be caught, so no
        // destructor or rollback gets to run.
        const FileSizeLimit limit(before.size() * 2, [](int) { std::raise(SIGKILL); });
        // This waits for the save that adding the note sets off, so the deletion and the new note
        // are cut off together.
        run.stack.deleteObject(run.stack.allPasswordItems().at(0).objectID);
        run.manager.addPasswordNote(QString(before.size() * 4, 'x'));
    };
    // The statement runs in a child process, so the parent's own run neither deletes nor adds
    // anything.
    ASSERT_EXIT(saveAndDie(), testing::KilledBySignal(SIGKILL), "");
    // The start of the file must have changed by now. Otherwise the child died too early, and the
    // checks below would prove nothing.
    ASSERT_FALSE(readFile(storePath()).startsWith(before));

    AppRun next;
    EXPECT_THAT(next.manager.retrievePasswords(), ElementsAre("item"));
    EXPECT_THAT(next.manager.retrievePasswordNotes(), ElementsAre("note"));
    EXPECT_FALSE(next.stack.isForThisRunOnly());
}

TEST_F(PasswordStore, ARefusedKeyringLeavesStoredPasswordsAloneAndIsNotAskedAgain)
{
    AppRun().record("a.zip", 1, "stored");
    const QByteArray before = readFile(storePath());
    m_service.lock();

    AppRun run;
    // No item has this name, so there is nothing to decrypt and the keyring is left alone.
    EXPECT_EQ(run.manager.retrievePasswordMatching("other.zip", 1), std::nullopt);
    EXPECT_THAT(run.manager.retrievePasswordNotes(), IsEmpty());
    EXPECT_FALSE(run.stack.isForThisRunOnly()) << "Nothing so far needed the keyring";

    // Here an item matches and its key is needed. The refusal turns the store into one that lasts
    // for this run only.
    EXPECT_EQ(run.manager.retrievePasswordMatching("a.zip", 1), std::nullopt);
    EXPECT_TRUE(run.stack.isForThisRunOnly());

    // Unlocking comes too late for this run: its new password stays in memory and the file keeps
    // every byte, while the next run reads the stored one again.
    m_service.unlock();
    run.record("a.zip", 1, "for now");
    EXPECT_EQ(run.manager.retrievePasswordMatching("a.zip", 1), "for now");
    EXPECT_EQ(readFile(storePath()), before);
    EXPECT_THAT(AppRun().manager.retrievePasswords(), ElementsAre("stored"));
}

TEST_F(PasswordStore, AKeyThatIsAwayIsNotReplacedAndBringsItsPasswordsBack)
{
    AppRun().manager.addPasswordNote("old");
    QString keyName;
    // The first eight bytes of a stored value say which key it was encrypted with. As 16 hex
    // digits they complete the name of the keyring entry.
    Database(storePath(), Database::Mode::Read).run("SELECT ZPASSWORD FROM ZPASSOWRDNOTE", {}, [&](const auto &row) {
        keyName = "Saved passwords key " + row[0].toByteArray().left(8).toHex();
    });
    Keyring keyring;
    const QString key = keyring.read(keyName).value_or("");
    ASSERT_TRUE(keyring.write(keyName, "away"));

    // The old note's key can't be used now, so the new note gets another one under its own name.
    // That is why both notes can be read once the first key is back.
    AppRun().manager.addPasswordNote("new");
    EXPECT_THAT(AppRun().manager.retrievePasswordNotes(), ElementsAre("new"));
    EXPECT_EQ(keyring.read(keyName), "away");

    ASSERT_TRUE(keyring.write(keyName, key));
    EXPECT_THAT(AppRun().manager.retrievePasswordNotes(), ElementsAre("old", "new"));
}

TEST_F(PasswordStore, AFileThatCannotBeLoadedIsLeftAsItIs)
{
    const QByteArray damaged = randomBytes(8192);
    writeFile(storePath(), damaged);
    writeOlderStore("Parcelo", "('A')");

    AppRun run;
    // The imported note can be used in this run but has not reached the disk, so the older folder
    // has to stay.
    run.manager.migratePasswordNote();
    EXPECT_TRUE(run.stack.isForThisRunOnly());
    EXPECT_THAT(run.manager.retrievePasswordNotes(), ElementsAre("A"));
    EXPECT_EQ(readFile(storePath()), damaged);
    EXPECT_TRUE(QFileInfo::exists(olderFolder("Parcelo")));
    EXPECT_THAT(readFile(Log::logFilePath()).toStdString(),
                testing::HasSubstr("Unresolved error file is not a database, " + storePath().toStdString()));
}

TEST_F(PasswordStore, ADamagedFileIsToldApartAndSetAsideOnlyWhenAsked)
{
    using FileProblem = QNCoreDataStack::FileProblem;
    // Many pages, so that a cut leaves the header that names them all.
    {
        AppRun run;
        for (int note = 0; note < 400; ++note)
            run.manager.addPasswordNote(QString("note %1 ").arg(note).repeated(20));
    }
    const QByteArray whole = readFile(storePath());
    const struct
    {
        const char *what;
        QByteArray content;
        FileProblem problem;
    } cases[] = {
        {"not a database", randomBytes(8192), FileProblem::damaged},
        {"cut short", whole.left(whole.size() / 2), FileProblem::damaged},
        {"a folder", {}, FileProblem::unreadable},
    };
    for (const auto &[what, content, problem] : cases) {
        // Every case starts without the folder, so nothing set aside by the case before can turn
        // up in the names compared below.
        removeTree(toPath(StandardFolders::applicationSupport()));
        if (problem == FileProblem::unreadable)
            makeFolder(storePath());
        else
            writeFile(storePath(), content);
        const QStringList before = namesIn(StandardFolders::applicationSupport());

        AppRun run;
        EXPECT_EQ(run.stack.fileProblem(), problem) << what;
        // With a file problem a new note stays in memory: it must not add, remove or rename
        // anything in the folder.
        run.manager.addPasswordNote("of this run");
        EXPECT_EQ(namesIn(StandardFolders::applicationSupport()), before) << what;
        EXPECT_EQ(run.stack.setDamagedFileAside(), problem == FileProblem::damaged) << what;
        if (problem != FileProblem::damaged) {
            EXPECT_EQ(namesIn(StandardFolders::applicationSupport()), before) << what;
            EXPECT_TRUE(run.stack.isForThisRunOnly()) << what;
            continue;
        }
        // Setting the file aside makes the store a lasting one again, and it takes along what this
        // run had collected: the next run finds the note added before the move.
        EXPECT_FALSE(run.stack.isForThisRunOnly()) << what;
        EXPECT_EQ(run.stack.fileProblem(), FileProblem::none) << what;
        EXPECT_EQ(readFile(storePath().replace(".sqlite", " damaged.sqlite")), content) << what;

        AppRun next;
        EXPECT_EQ(next.stack.fileProblem(), FileProblem::none) << what;
        EXPECT_THAT(next.manager.retrievePasswordNotes(), ElementsAre("of this run")) << what;
    }

    // A file set aside earlier is kept too.
    removeTree(toPath(StandardFolders::applicationSupport()));
    for (const QByteArray damage : {"damaged", "damaged again"}) {
        writeFile(storePath(), damage);
        EXPECT_TRUE(AppRun().stack.setDamagedFileAside());
    }
    EXPECT_EQ(readFile(storePath().replace(".sqlite", " damaged.sqlite")), "damaged");
    EXPECT_EQ(readFile(storePath().replace(".sqlite", " damaged 2.sqlite")), "damaged again");
}

TEST_F(PasswordStore, MigrationImportsEachNoteOnceAndRemovesTheOlderFolders)
{
    AppRun().manager.addPasswordNote("B");
    // From these seven rows only "A" and "C" are new. The empty, absent and repeated ones add
    // nothing, nor does the blob, whose single byte is the letter A.
    writeOlderStore("Parcelo", "('A'), (''), (NULL), (x'41'), ('A'), ('B'), ('C')");
    // This folder holds no store, and it is removed all the same.
    writeFile(olderFolder("Velmo Crateon") + "/other", "no store here");

    AppRun().manager.migratePasswordNote();
    EXPECT_THAT(AppRun().manager.retrievePasswordNotes(), ElementsAre("B", "A", "C"));
    EXPECT_THAT(namesIn(StandardFolders::applicationSupport()), ElementsAre("PasswordItems.sqlite"));
}

TEST(PasswordStoreWithoutKeyring, MigrationKeepsStoresThatItCannotReadOrSave)
{
    writeFile(olderFolder("Parcelo") + "/PasswordItems.sqlite", randomBytes(4096));
    writeOlderStore("Velmo Crateon", "('A')");

    AppRun run;
    run.manager.migratePasswordNote();
    EXPECT_THAT(run.manager.retrievePasswordNotes(), ElementsAre("A"));
    EXPECT_TRUE(run.stack.isForThisRunOnly());
    // Without a keyring the imported note ended with its run. Both older folders are therefore
    // kept, one because its store can't be read and the other because its note was not saved.
    EXPECT_THAT(AppRun().manager.retrievePasswordNotes(), IsEmpty());
    EXPECT_THAT(namesIn(olderFolder("Parcelo")), ElementsAre("PasswordItems.sqlite"));
    EXPECT_THAT(namesIn(olderFolder("Velmo Crateon")), ElementsAre("PasswordItems.sqlite"));
}
