/*
 * Checks what the preview shows for a file and when it settles for a mere description.
 * PreviewContent::load is called directly to see what a file yields, as a picture, a text or an
 * empty body. FilePreview and PreviewPanel are tested from outside, by waiting for the content
 * name or for a colour on screen, because they load in the background.
 */
#include "platform/preview/FilePreview.h"
#include "platform/preview/PreviewPanel.h"
#include "tests/support/Files.h"
#include "tests/support/Support.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QThreadPool>

namespace {

QString writePicture(const QString &path, QSize size, const QColor &color)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(color);
    picture.save(path);
    return homePath(path);
}

bool showsInItsMiddle(QWidget &widget, const QColor &color)
{
    // Draws the widget anew on each try until the picture has arrived. The colours are compared
    // exactly, which works because the test pictures are one flat colour.
    return waitUntil([&] { return widget.grab().toImage().pixelColor(widget.rect().center()) == color; });
}

PreviewContent load(const QString &path, Links links = Links::DoNotFollow)
{
    return PreviewContent::load(homePath(path), links);
}

} // namespace

TEST(FilePreview, PanelShowsPicturesTextAndEveryPageOfADocument)
{
    {
        // The inner block ends the painter and then the writer, which completes the document
        // before the panel reads it.
        QPdfWriter document("two.pdf");
        QPainter painter(&document);
        painter.fillRect(painter.window(), Qt::red);
        document.newPage();
        painter.fillRect(painter.window(), Qt::blue);
    }
    PreviewPanel panel;
    panel.showFile(writePicture("green.png", {4000, 3000}, Qt::green));
    EXPECT_TRUE(showsInItsMiddle(panel, Qt::green));

    panel.showFile(homePath("two.pdf"));
    ASSERT_TRUE(showsInItsMiddle(panel, Qt::red));
    panel.findChild<QAbstractScrollArea *>()->verticalScrollBar()->triggerAction(QScrollBar::SliderToMaximum);
    EXPECT_TRUE(showsInItsMiddle(panel, Qt::blue));

    panel.showFile(writeFile("page.html", "<b>größer</b>"));
    ASSERT_TRUE(waitUntil([&] { return panel.findChild<QPlainTextEdit *>(); }));
    // The page appears as its source, tags included, and not as a rendered page.
    EXPECT_EQ(panel.findChild<QPlainTextEdit *>()->toPlainText(), "<b>größer</b>");

    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel, 60'000));
    // The key goes to the text field, which must let it close the panel rather than keep it.
    QTest::keyClick(panel.findChild<QPlainTextEdit *>(), Qt::Key_Space);
    EXPECT_FALSE(panel.isVisible());
}

TEST(FilePreview, EndsOnTheLastFileEvenWhenAnEarlierOneIsSlower)
{
    const QString slow = writePicture("slow.png", {4000, 4000}, Qt::red);
    FilePreview preview;
    // One slow picture to overtake, then five in a row. The text files get different names,
    // "1.txt" and "5.txt", so the second round cannot be satisfied by what the first left showing.
    for (const int slowCount : {1, 5}) {
        const QString last = QString::number(slowCount) + ".txt";
        for (int count = 0; count < slowCount; ++count)
            preview.showFile(slow, Links::Follow);
        preview.showFile(writeFile(last, "last"), Links::Follow);
        ASSERT_TRUE(waitUntil([&] { return preview.content().name == last; }));
        // Lets the remaining loads finish and delivers their results. A late picture would replace
        // the text here, after the wait above had already succeeded.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        EXPECT_EQ(preview.content().name, last);
    }
}

TEST(FilePreview, OnlyDescribesWhatItMustNotOrCannotRead)
{
    writePicture("whole.png", {300, 300}, Qt::red);
    // The signature and header of a PNG take 33 bytes, so 60 keep a readable size but lose most of
    // the picture data.
    writeFile("damaged.png", readFile("whole.png").left(60));
    writeFile("enormous.bmp",
              QByteArray::fromHex("424d 36000000 00000000 36000000 28000000 ff7f0000 ff7f0000 0100 2000")
                  .leftJustified(54, '\0'));
    writeFile("damaged.pdf", "%PDF-1.4\nnothing");
    // The length is given because the text would otherwise end at the zero byte.
    writeFile("binary.txt", QByteArray("a\0b", 3));
    writeFile("disguised.png", R"(<svg xmlns="http://www.w3.org/2000/svg" width="9" height="9"/>)");
    // Opening a pipe that nobody writes to would block, so the kind of file has to be known before
    // it is opened.
    shell("mkfifo pipe.txt && ln -s whole.png link.png");

    for (const char *name : {"damaged.png", "enormous.bmp", "damaged.pdf", "binary.txt", "disguised.png", "pipe.txt",
                             "link.png", "missing.txt"})
        EXPECT_TRUE(std::holds_alternative<std::monostate>(load(name).body)) << name;
    // Unfollowed, a link is described as a link; followed, it gives the picture behind it.
    EXPECT_EQ(load("link.png").type.name(), "inode/symlink");
    EXPECT_TRUE(std::holds_alternative<QImage>(load("link.png", Links::Follow).body));
}

TEST(FilePreview, ReadsOnlyTheStartOfAHugeText)
{
    // The 100,000 characters take three bytes each, 300,000 in all. The rest up to 20G is a hole
    // of zero bytes that takes up no disk space.
    writeFile("huge.txt", QString(100'000, u'語').toUtf8());
    shell("truncate -s 20G huge.txt");
    const PreviewContent content = load("huge.txt");
    EXPECT_TRUE(content.isCutShort);
    // Nothing may remain besides the character itself: no zero bytes from the hole and no broken
    // character where the reading stopped, even if that falls within its three bytes.
    EXPECT_EQ(QString(std::get<QString>(content.body)).remove(u'語'), "");
}

TEST(FilePreview, ADrawingTakesNothingFromOtherFiles)
{
    // Draws a blue square with an image laid over all of it, so red means that the image or a
    // style sheet was used. The pixel at 500, 500 exists because the small drawing is enlarged
    // when loaded.
    const auto colorOf = [](const QString &prolog, const QString &image) {
        writeFile("a.svg", (prolog + R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"
            xmlns:xlink="http://www.w3.org/1999/xlink"><rect width="10" height="10" fill="blue"/>
            <image width="10" height="10" xlink:href=")" +
                            image + R"("/></svg>)")
                               .toUtf8());
        return std::get<QImage>(load("a.svg").body).pixelColor(500, 500).name();
    };
    const QString picture = writePicture("red.png", {10, 10}, Qt::red);
    const QString sheet = writeFile("red.css", "rect { fill: red }");

    EXPECT_EQ(colorOf({}, picture), "#0000ff");
    // The argument is read before colorOf writes, so this embeds the drawing of the call above,
    // which refers to the red picture by its path. Nesting it under a PNG label must not get that
    // picture in.
    EXPECT_EQ(colorOf({}, "data:image/png;base64," + readFile("a.svg").toBase64()), "#0000ff");
    EXPECT_EQ(colorOf(R"(<?xml-stylesheet type="text/css" href=")" + sheet + R"("?>)", {}), "#0000ff");
    // A picture carried inside the drawing is shown. This also proves that the blue results above
    // are refusals and not an image element that never works.
    EXPECT_EQ(colorOf({}, "data:image/png;base64," + readFile(picture).toBase64()), "#ff0000");
}
