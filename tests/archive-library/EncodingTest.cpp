/*
 * Follows names of unknown encoding from a zip to the user's choice and back. A job on such a zip
 * either trusts its own guess or opens a sheet that offers readings of a name. The answer is kept
 * in the job's wrapper, from where it can be handed to a preview of the same archive. The last two
 * tests check the titles, the preselection and the sorting of the offers without a job.
 */
#include "archive-library/EncodingOffers.h"
#include "archive-library/engine/TextEncodings.h"
#include "platform/Localization.h"
#include "platform/widgets/Look.h"
#include "tests/archive-library/Jobs.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QScreen>
#include <QTest>

namespace {

/// A zip of empty files whose names are in the encoding and are not marked as Unicode.
void makeLegacyZip(const QString &encoding, const QStringList &names)
{
    // The joined names are split by the shell, so they must not contain blanks. printf adds no
    // line end, which would otherwise become part of the name. The zip is written outside "in", so
    // it does not pack itself.
    shell(QString("mkdir in; cd in; for name in %1; do touch \"$(printf %s $name | iconv -t %2)\"; done;"
                  "LC_ALL=C zip -qr ../legacy.zip .")
              .arg(names.join(' '), encoding));
}

} // namespace

TEST(Encoding, AConfidentGuessAsksNobody)
{
    makeLegacyZip("SHIFT_JIS",
                  {"これは日本語のファイルの名前です.txt", "会議の予定表について.txt", "ありがとうございました.txt"});
    ExtractionJob job;
    // Had the job asked, this chooser would have left UTF-8 as the selected encoding, and the last
    // check would fail.
    job.wrapper->encodingChooser = [](auto &, auto) { return utf8Encoding; };

    EXPECT_THAT(namesIn(job.run({.file = "legacy.zip"}).path), testing::Contains("会議の予定表について.txt"));
    EXPECT_EQ(job.wrapper->selected_encoding(), "");
}

TEST(Encoding, TheSheetOffersEachReadingAndItsAnswerIsKept)
{
    makeLegacyZip("BIG5", {"表.txt"});
    QWidget window;
    window.show();
    ExtractionJob job;
    job.start({.file = "legacy.zip"});

    QDialog &sheet = waitForWindow<QDialog>();
    EXPECT_EQ(sheet.parentWidget(), &window);
    auto *popUp = sheet.findChild<QComboBox *>();
    // The Big5 bytes of this name are not valid UTF-8, so that reading is not offered.
    EXPECT_EQ(popUp->findData(utf8Encoding), -1);
    popUp->setCurrentIndex(popUp->findText("Traditional Chinese (Big 5)\t\u27A4 表.txt"));
    QTest::keyClick(&sheet, Qt::Key_Return);
    EXPECT_EQ(job.finish().path, homePath("out/表.txt"));

    // A new wrapper that is given the kept answer must find the entry under its proper name,
    // without a sheet.
    const auto preview = std::make_shared<QNLAPreviewWrapper>();
    preview->setSelectedEncoding(job.wrapper->selected_encoding());
    EXPECT_NE(listArchive(*preview, "legacy.zip")->getCategory("表.txt"), nullptr);
}

TEST(Encoding, TheOpenListShowsTheReadingsAndLeavesRoomOnTheScreen)
{
    installLook();
    // The name is longer than a line can show. The one telling character stands in the middle and
    // must still appear in the offer.
    makeLegacyZip("BIG5", {QString(100, 'a') + "表" + QString(100, 'z')});
    ExtractionJob job;
    job.start({.file = "legacy.zip"});
    QDialog &sheet = waitForWindow<QDialog>();
    auto *popUp = sheet.findChild<QComboBox *>();
    EXPECT_TRUE(popUp->itemText(popUp->findData("Big5")).contains("表"));
    popUp->showPopup();
    EXPECT_LT(popUp->view()->height(), popUp->screen()->size().height() / 2);

    // The letter z occurs only in the tail of the name, so if replacing it changes the picture,
    // the tail is really drawn.
    const QImage before = popUp->view()->grab().toImage();
    popUp->setItemText(popUp->currentIndex(), popUp->currentText().replace('z', 'x'));
    EXPECT_NE(popUp->view()->grab().toImage(), before);
    // The job waits for an answer, so the sheet must be dismissed before finish can return.
    sheet.reject();
    job.finish();
}

TEST(Encoding, EachReadingShowsItsControlsAsEscapes)
{
    makeLegacyZip("SHIFT_JIS", {"\x01テスト.txt"});
    ExtractionJob job;
    job.start({.file = "legacy.zip"});
    QDialog &sheet = waitForWindow<QDialog>();
    auto *popUp = sheet.findChild<QComboBox *>();
    // In Shift_JIS the bytes 83 65 83 58 are the first two characters after the control. Read as
    // ISO-8859-5 the same bytes give the control 83, the letter e, 83 again and X, which explains
    // the text expected below.
    EXPECT_THAT(popUp->itemText(popUp->findData("Shift_JIS")).toStdString(), testing::EndsWith("<U+0001>テスト.txt"));
    // A reading with a byte that is a control there too, and so nothing but escapes and ASCII: it is told by its start.
    EXPECT_THAT(popUp->itemText(popUp->findData("ISO-8859-5")).toStdString(),
                testing::HasSubstr("\u27A4 <U+0001><U+0083>e<U+0083>"));
    sheet.reject();
    job.finish();
}

TEST(Encoding, CancellingTheSheetChoosesUtf8AndLosesNoFile)
{
    makeLegacyZip("BIG5", {"表.txt", "圖.txt"});
    ExtractionJob job;
    job.start({.file = "legacy.zip"});
    QTest::keyClick(&waitForWindow<QDialog>(), Qt::Key_Escape);

    // Neither name can be read as UTF-8, yet the two must not fall together into one file.
    EXPECT_EQ(namesIn(job.finish().path).size(), 2);
    EXPECT_EQ(job.wrapper->selected_encoding(), utf8Encoding);
}

TEST(Encoding, EachEncodingHasAReadableNameInEveryLanguage)
{
    const std::pair<const char *, QStringList> cases[] = {
        {"en", {"Russian (DOS)", "Western (Mac Roman)", "Cyrillic (Windows)"}},
        {"zh-Hans", {"俄文 (DOS)", "西欧语系 (Mac Roman)", "西里尔文 (Windows)"}},
        {"zh-Hant", {"俄文 (DOS)", "西歐語系 (Mac Roman)", "西里爾文 (Windows)"}},
    };
    for (const auto &[language, titles] : cases) {
        Localization::setLanguage(language);
        QHash<QString, QString> names;
        for (const QNEncodingModel &encoding : encodings()) {
            // A name equal to its value, or one that starts with "Encoding.", would mean that the
            // language lacks a title.
            EXPECT_NE(encoding.encodingName, encoding.encodingValue) << language;
            EXPECT_FALSE(encoding.encodingName.startsWith("Encoding.")) << language;
            EXPECT_FALSE(names.contains(encoding.encodingName)) << encoding.encodingName.toStdString();
            names.insert(encoding.encodingName, encoding.encodingValue);
        }
        // The titles are the keys here, so two encodings with the same title would make the number
        // too small.
        EXPECT_EQ(names.size(), qsizetype(engine::encodingNames().size()));
        // key looks up by value: from "IBM866" it returns the title.
        EXPECT_EQ(QStringList({names.key("IBM866"), names.key("macintosh"), names.key("windows-1251")}), titles);
    }
    // The language is shared by the whole process, so later tests need it put back.
    Localization::setLanguage("en");
}

TEST(Encoding, PreselectsByRegionThenByGuess)
{
    const QList<QNEncodingModel> offers = encodings();
    const auto preselected = [&](const char *detected, const char *locale) {
        // The result is an index into the very list that was passed in.
        return offers[preselectedOffer(offers, detected, QLocale(locale))].encodingValue;
    };
    // The region wins over the guess: Big5 detected under zh_CN still gives GB18030. With no guess
    // and no such region UTF-8 is chosen.
    EXPECT_EQ(preselected("Big5", "zh_CN"), "GB18030");
    EXPECT_EQ(preselected("Big5", "zh_TW"), "Big5");
    EXPECT_EQ(preselected("", "en_US"), utf8Encoding);
    // Numbers are compared by value and case is ignored, so 2 comes before 15, which plain text
    // order would reverse.
    EXPECT_TRUE(std::is_lt(encoding_sort("iso-8859-2", "ISO-8859-15")));
}
