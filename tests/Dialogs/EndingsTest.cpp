/*
 * Checks the summary of entries that an extraction left out: a notice if the archive was cut
 * short, a count, up to five names and the number of further ones.
 */
#include "View Controllers/Dialogs/ExtractionEndings.h"
#include "platform/Localization.h"
#include "tests/support/Support.h"

TEST(LeftOutSummary, NamesTheFirstFiveEntriesInOrderAndVisiblyAndCountsTheRest)
{
    const QString count = localized("Extraction.LeftOut.Count"_key);
    const QString more = localized("Extraction.LeftOut.More"_key);
    const QString cut = localized("Extraction.LeftOut.CutShort"_key);
    const struct
    {
        QStringList leftOut;
        QStringList lines;
        bool isCutShort = false;
    } cases[] = {
        // A cut between entries breaks none off, and a cut within one names it.
        {{}, {cut}, true},
        {{"a/broken"}, {cut, count.arg(1), u"\u2022 a/broken"_qs}, true},
        {{u"docs/\u202Etxt.exe"_qs}, {count.arg(1), u"\u2022 docs/<U+202E>txt.exe"_qs}},
        {{"1", "2", "3", "4", "5"},
         {count.arg(5), u"\u2022 1"_qs, u"\u2022 2"_qs, u"\u2022 3"_qs, u"\u2022 4"_qs, u"\u2022 5"_qs}},
        {{"7", "3", "1", "5", "2", "6", "4"},
         {count.arg(7), u"\u2022 1"_qs, u"\u2022 2"_qs, u"\u2022 3"_qs, u"\u2022 4"_qs, u"\u2022 5"_qs, more.arg(2)}},
    };
    for (const auto &[leftOut, lines, isCutShort] : cases)
        EXPECT_EQ(leftOutSummary(leftOut, isCutShort).split('\n'), lines) << leftOut.size();
}
