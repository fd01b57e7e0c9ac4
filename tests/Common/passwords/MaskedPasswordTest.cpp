/*
 * Gives maskedPassword() the text of a masked field after one edit, the password before it and the
 * cursor position, and checks the new password and its mask.
 */
#include "Common/passwords/MaskedPassword.h"
#include "tests/support/Support.h"

TEST(MaskedPassword, EveryEditLeavesWhatTheUserWouldSeeInClear)
{
    struct Edit
    {
        QString before;
        QString field; // "|" marks the insertion point
        QString after;
        // Counted as the user sees them: the joined family emoji is one bullet.
        int characters;
    };
    const Edit edits[] = {
        {"", "abc|", "abc", 3},
        {"abcd", "●●●●x|", "abcdx", 5},
        {"abcd", "●●●|", "abc", 3},
        {"abcd", "●|●●", "acd", 3},
        {"abcd", "●x|●", "axd", 3},
        {"abcd", "●xy|●●", "axycd", 5},
        {"abcd", "●wxyz|●", "awxyzd", 6},
        {"abcd", "x|", "x", 1},
        {"abcd", "●●|●●", "abcd", 4},
        {"abcd", "●●●●●|", "abcd", 4},
        {"a👩‍👩‍👧b", "●|●", "ab", 2},
        {"ab", "●😀|●", "a😀b", 3},
        {"eb", "●\u0301|●", "e\u0301b", 2},
    };
    for (const Edit &edit : edits) {
        // "●x|●" goes in as "●x●" with position 2: the bullet before x keeps "a", the one after it
        // keeps "d".
        const auto result =
            QNUtil::maskedPassword(true, QString(edit.field).remove('|'), edit.before, edit.field.indexOf('|'));
        EXPECT_EQ(result.realPassword, edit.after) << edit.field.toStdString();
        EXPECT_EQ(result.securePassword, QString("●").repeated(edit.characters)) << edit.field.toStdString();
    }
    EXPECT_EQ(QNUtil::maskedPassword(false, "a●", "abcd", 2).realPassword, "a●");
}
