#include "platform/ShownName.h"

#include "tests/support/Support.h"

TEST(ShownName, MakesEveryDirectionControlAndEveryOtherControlVisibleAndLeavesOtherTextAlone)
{
    const std::pair<QString, QString> cases[] = {
        {u"\u202Etxt.exe"_qs, "<U+202E>txt.exe"},
        {u"a\u202A\u202B\u202C\u202Db"_qs, "a<U+202A><U+202B><U+202C><U+202D>b"},
        {u"\u2066\u2067\u2068\u2069.zip"_qs, "<U+2066><U+2067><U+2068><U+2069>.zip"},
        {u"\u200E\u200F\u061C"_qs, "<U+200E><U+200F><U+061C>"},
        // C0 controls, DEL and C1 controls have no glyph, and would show as empty boxes or as nothing.
        {QString::fromUtf16(u"a\0b\x01\t\n\x1F.txt", 11), "a<U+0000>b<U+0001><U+0009><U+000A><U+001F>.txt"},
        {u"\x7F\x80\x85\x9F.zip"_qs, "<U+007F><U+0080><U+0085><U+009F>.zip"},
        // Their neighbours are text: space, tilde, no-break space, and the first letters on either side.
        {u" ~\u00A0\u00A1\u00FF"_qs, u" ~\u00A0\u00A1\u00FF"_qs},
        // Right-to-left script, joiners and look-alikes neighbouring the controls are text, not controls.
        {u"\u05D0\u05D1.txt \u0627\u200D\u2065\u202F\u2070"_qs, u"\u05D0\u05D1.txt \u0627\u200D\u2065\u202F\u2070"_qs},
        {"plain <U+202E>.txt", "plain <U+202E>.txt"},
        {"", ""},
    };
    for (const auto &[name, shown] : cases)
        EXPECT_EQ(shownName(name), shown) << name.toStdString();
}
