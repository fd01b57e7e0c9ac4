/*
 * Tests listing archives and extracting chosen entries into a cache, using archives built by
 * command-line tools. The Preview fixture shares one wrapper, one password delegate and the
 * current listing among its helpers. Call open first: start, cacheFolder and cached dereference
 * the listing it stores. An extraction reports its Ending through a callback, after which the
 * tests read the cache folder to see what was really written.
 */
#include "archive-library/QNFileControl.h"
#include "tests/archive-library/Jobs.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Running is the value before the callback has come; extract waits until it changes.
enum class Ending { Running, Success, Failure, Cancelled };

struct Passwords : QNLAPreviewWrapperDelegate
{
    // Used up from the front, one per question. A question with no answer left fails the test, so
    // the length of this list also limits how often a password may be asked.
    QStringList answers;
    QStringList rejections;

    QString loadPreviewNeedPassword(QNLAPreviewWrapper &) override
    {
        EXPECT_FALSE(answers.isEmpty()) << "asked once too often";
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    void passwordErrorOnPreviewExtraction(const QString &path) override { rejections << path; }
};

class Preview : public testing::Test
{
protected:
    void SetUp() override
    {
        wrapper->delegate = passwords;
        // The texts are 6, 2 and 3 bytes long, which the sizes expected of the listing rely on.
        writeFile("a/b/c.txt", "c-text");
        writeFile("a/bc.txt", "bc");
        writeFile("top.txt", "top");
    }

    void open(const QString &archive)
    {
        // A null listing throws here, because later steps dereference it; the exception fails the
        // test.
        listing = listArchive(*wrapper, archive);
        if (!listing)
            throw std::runtime_error("The listing failed");
    }

    // The callback writes to ending by reference, so the caller's variable must live until the
    // extraction has ended.
    void start(const QString &path, Ending &ending)
    {
        wrapper->extractSelectedEntries(
            listing->archivePath(), {listing->getCategory(path)}, {},
            [&ending](const QString &, bool success, bool cancelled) {
                ending = success ? Ending::Success : cancelled ? Ending::Cancelled : Ending::Failure;
            });
    }

    Ending extract(const QString &path)
    {
        Ending ending = Ending::Running;
        start(path, ending);
        EXPECT_TRUE(waitUntil([&] { return ending != Ending::Running; }));
        return ending;
    }

    QString cacheFolder() const
    {
        // The folder is named by the upper-case MD5 of the archive's path. printf is used because
        // the newline that echo adds would change the digest, and left(32) cuts off what md5sum
        // prints after it.
        const QString digest = shell("printf %s '" + listing->archivePath() + "' | md5sum").left(32).toUpper();
        return QNFileControl::sharedInstance().tempFilePath + '/' + digest;
    }

    QString cached(const QString &path) const
    {
        return QNLAPreviewWrapper::itemPath(listing->archivePath(), *listing->getCategory(path));
    }

    std::shared_ptr<QNLAPreviewWrapper> wrapper = std::make_shared<QNLAPreviewWrapper>();
    std::shared_ptr<Passwords> passwords = std::make_shared<Passwords>();
    QNLAPreviewWrapper::Listing listing;
};

} // namespace

TEST_F(Preview, ListsATreeWithTheFoldersThatPathsImply)
{
    makeFolder("a/hollow");
    writeFile("__MACOSX/._top.txt", "fork");
    shell("zip -q x.zip a/b/c.txt top.txt a/hollow a/bc.txt __MACOSX/._top.txt");
    open("x.zip");

    QStringList seen;
    forEachItem(listing->getItemArray(), [&](const QNLAArchiveFileItem &item) {
        seen << QString("%1 %2 %3").arg(item.fullPath()).arg(item.numberOfChildren()).arg(item.fileSize());
    });
    // Each line holds path, child count and size. No entry names a or a/b, so they come from the
    // paths below them; a has the three children b, hollow and bc.txt. The __MACOSX entry must not
    // show up.
    EXPECT_THAT(seen,
                ElementsAre("a 3 0", "a/b 1 0", "a/b/c.txt -1 6", "a/hollow 0 0", "a/bc.txt -1 2", "top.txt -1 3"));
    EXPECT_EQ(listing->getCategory("a/b/c.txt")->parent()->relativePath(), "b");
    // getItemSize adds up the content, 6 + 2 = 8, while fileSize of the same folder is 0.
    EXPECT_EQ(listing->getCategory("a")->getItemSize(), 8);
    // The text "a/bc.txt" starts with "a/b" but does not lie in that folder, so comparing bare
    // prefixes would go wrong.
    EXPECT_FALSE(listing->getCategory("a/b")->checkSubItem(*listing->getCategory("a/bc.txt")));
    // Listing alone must not write to the cache.
    EXPECT_THAT(namesIn(QNFileControl::sharedInstance().tempFilePath), IsEmpty());
}

TEST_F(Preview, AnArchiveCutShortListsWhatCanBeRead)
{
    // Random bytes hardly compress, so a cut at 150,000 falls inside big: top.txt lies whole
    // before it and a/bc.txt is lost. The zip also loses its central directory, which stands at
    // the end.
    writeFile("big", randomBytes(300'000));
    shell("zip -q x.zip top.txt big a/bc.txt; tar czf x.tgz top.txt big a/bc.txt");
    for (const QString archive : {"x.zip", "x.tgz"}) {
        SCOPED_TRACE(archive.toStdString());
        shell("head -c 150000 " + archive + " >cut-" + archive);
        open("cut-" + archive);
        QStringList seen;
        forEachItem(listing->getItemArray(), [&](const QNLAArchiveFileItem &item) { seen << item.fullPath(); });
        seen.sort();
        // bsdtar serves as the reference. It may report an error for a cut archive, hence "||
        // true"; the last newline yields an empty string, removed below.
        QStringList peer = QString(shell("bsdtar tf cut-" + archive + " 2>/dev/null || true")).split('\n');
        peer.removeAll("");
        peer.sort();
        EXPECT_EQ(seen, peer);
        // The fixed list keeps two equally empty results from passing as a match.
        EXPECT_THAT(seen, ElementsAre("big", "top.txt"));
        // What lies whole before the cut can be seen too.
        EXPECT_EQ(extract("top.txt"), Ending::Success);
        EXPECT_EQ(readFile(cached("top.txt")), "top");
        // The entry is listed from its header, but its data ends early.
        EXPECT_EQ(extract("big"), Ending::Failure);
    }
    // Nothing readable is still a failure.
    shell("head -c 20 x.zip >stub.zip");
    // 20 bytes are less than the 30 that a zip's first local header takes, so not even one name
    // can be read.
    EXPECT_EQ(listArchive(*wrapper, "stub.zip"), nullptr);
}

TEST_F(Preview, ListingsMayOverlap)
{
    shell("for n in {1..8}; do mkdir $n; touch $n/{1..200}; tar czf $n.tgz $n; done");
    int finished = 0;
    for (int number = 1; number <= 8; ++number) {
        const QString name = QString::number(number);
        // Nothing here keeps the wrapper after this statement, so a listing must finish without
        // its caller holding on to it. The name is captured by value because the loop variable is
        // gone by the time the callback runs.
        std::make_shared<QNLAPreviewWrapper>()->loadPreviewArchiveItems(
            homePath(name + ".tgz"), [&, name](const auto &tree, bool success, auto &) {
                // 200 files and their folder make 201 items.
                EXPECT_TRUE(success && tree->itemCount() == 201 && tree->fileAtPathIsDirectory(name));
                ++finished;
            });
    }
    EXPECT_TRUE(waitUntil([&] { return finished == 8; }));
}

TEST_F(Preview, ANameOfAnyDepthIsListed)
{
    // 200,000 nested folders and one file. Building, measuring or destroying such a tree by
    // recursion could exhaust the stack. The file's size of 7 must still reach the topmost folder.
    const QNFileCategoryTree tree("x.zip",
                                  {{.path = (QString("d/").repeated(200'000) + "f").toStdString(), .size = 7}});
    EXPECT_EQ(tree.itemCount(), 200'001);
    EXPECT_EQ(tree.getItemArray().at(0)->getItemSize(), 7);
}

TEST_F(Preview, PutsJustTheChosenEntriesAtTheirItemPath)
{
    shell("zip -qr x.zip a top.txt; tar czf x.tgz a top.txt; 7zz a x.7z a top.txt");
    for (const char *archive : {"x.zip", "x.tgz", "x.7z"}) {
        SCOPED_TRACE(archive);
        open(archive);
        EXPECT_EQ(extract("a/b"), Ending::Success);
        EXPECT_EQ(extract("top.txt"), Ending::Success);
        // The second extraction adds to the first. Choosing a/b brings its content but not the
        // neighbour a/bc.txt.
        EXPECT_THAT(treeOf(cacheFolder()), ElementsAre("a/", "a/b/", "a/b/c.txt", "top.txt"));
        EXPECT_EQ(readFile(cached("a/b/c.txt")), "c-text");
    }
    QNLAPreviewWrapper::cleanTemporaryDirectoryCache();
    EXPECT_TRUE(QNFileControl::checkIsEmptyDir(QNFileControl::sharedInstance().tempFilePath));
}

TEST_F(Preview, ADamagedEntryFailsAndIsNotCached)
{
    // With -0 the data is stored uncompressed, so the text can be found and patched in the
    // archive. "broken" has the same 6 bytes as "c-text", which keeps all offsets valid and leaves
    // just the checksum wrong.
    shell("zip -qr0 x.zip a");
    patchFile("x.zip", "c-text", "broken");
    open("x.zip");
    EXPECT_EQ(extract("a"), Ending::Failure);
    // The damaged c.txt is gone, while its folder and the sound bc.txt remain.
    EXPECT_THAT(treeOf(cacheFolder()), ElementsAre("a/", "a/b/", "a/bc.txt"));
}

TEST_F(Preview, TheCacheOfAChangedArchiveIsDropped)
{
    shell("zip -qr x.zip a top.txt");
    open("x.zip");
    extract("a");
    // Listing an unchanged archive again must keep what was extracted.
    open("x.zip");
    EXPECT_EQ(readFile(cached("a/bc.txt")), "bc");

    shell("echo -n newer > top.txt; zip -q x.zip top.txt");
    // No new listing precedes this: the extraction itself must notice the change and drop the
    // cached a before it writes top.txt.
    EXPECT_EQ(extract("top.txt"), Ending::Success);
    EXPECT_THAT(treeOf(cacheFolder()), ElementsAre("top.txt"));
    EXPECT_EQ(readFile(cached("top.txt")), "newer");

    shell("echo -n newest > top.txt; zip -q x.zip top.txt");
    // Here the new listing drops the cache, before any extraction.
    open("x.zip");
    EXPECT_THAT(treeOf(cacheFolder()), IsEmpty());
}

TEST_F(Preview, AStopHoldsForEarlierExtractionsOnly)
{
    shell("zip -qr x.zip a top.txt");
    open("x.zip");
    Ending stopped = Ending::Running;
    start("a", stopped);
    // One shared flag would not do: left set, it would cancel the next extraction; cleared by that
    // one, it could let the first carry on.
    wrapper->stopExtractSelectedEntries();

    EXPECT_EQ(extract("top.txt"), Ending::Success);
    EXPECT_TRUE(waitUntil([&] { return stopped != Ending::Running; }));
    EXPECT_EQ(stopped, Ending::Cancelled);
}

TEST_F(Preview, AWrongPasswordIsReportedAndAskedAgain)
{
    shell("zip -qr -P right x.zip a top.txt");
    // Two answers must serve a listing and three extractions. The listing asks nothing, as zip
    // leaves names readable; the first extraction takes "wrong", the second "right", and the third
    // has to reuse the accepted password.
    passwords->answers = QStringList{"wrong", "right"};
    open("x.zip");

    EXPECT_EQ(extract("top.txt"), Ending::Failure);
    EXPECT_THAT(passwords->rejections, ElementsAre(cached("top.txt")));
    EXPECT_EQ(extract("top.txt"), Ending::Success);
    EXPECT_EQ(extract("a"), Ending::Success);
}

TEST_F(Preview, ThePasswordOfEncryptedNamesServesTheExtractionToo)
{
    // -mhe encrypts the names too, so here the listing already needs the password. The first
    // listing uses up "wrong", the second "right", and the extraction must not ask again.
    shell("7zz a -pright -mhe x.7z a");
    passwords->answers = QStringList{"wrong", "right"};
    // Calls listArchive directly because open would throw on this expected failure.
    EXPECT_EQ(listArchive(*wrapper, "x.7z"), nullptr);
    EXPECT_TRUE(wrapper->inputPwdStruct().pwdFailedBreak);

    open("x.7z");
    EXPECT_EQ(extract("a/bc.txt"), Ending::Success);
    EXPECT_EQ(readFile(cached("a/bc.txt")), "bc");
}

TEST_F(Preview, NeedsAListingOfItsOwn)
{
    shell("zip -qr x.zip a");
    open("x.zip");
    // The listing from the old wrapper stays in place, so the entries passed on are valid; the
    // extraction fails because the new wrapper has not listed the archive itself.
    wrapper = std::make_shared<QNLAPreviewWrapper>();
    EXPECT_EQ(extract("a"), Ending::Failure);

    // Unlike the stop for extractions, this one also holds for a listing begun after it, which
    // ends with null.
    wrapper->stopLoadPreviewArchiveItems();
    EXPECT_EQ(listArchive(*wrapper, "x.zip"), nullptr);
}
