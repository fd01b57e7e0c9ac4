#include "tests/archive-library/engine/Reading.h"

#include "archive-library/engine/formats/ZipCiphers.h"

#include <QFileInfo>

using namespace engine;
using namespace testing;

TEST(Passwords, AWrongOrEmptyOneIsToldForEveryCipher)
{
    shell("seq 5000 >one; seq 9000 >two");
    for (const QString pack : {"zip -q -P secret a.x", "7zz a -tzip -mem=AES256 -psecret a.x",
                               "7zz a -t7z -psecret a.x", "7zz a -tzip -mm=Deflate64 -psecret a.x",
                               "7zz a -t7z -mx0 -psecret a.x", "7zz a -tzip -mm=BZip2 -mem=AES256 -psecret a.x"}) {
        shell("rm -f a.x; " + pack + " one two");
        for (const char *password : {"wrong", "", "secret\nmore"}) {
            SCOPED_TRACE(pack.toStdString() + " with " + password);
            Reading reading("a.x", password);
            ASSERT_EQ(reading.list(), Success);
            EXPECT_EQ(reading.passwordQuestions, 0);
            reading.extract();
            EXPECT_THAT(reading.failed, ElementsAre(Pair("one", WrongPassword), Pair("two", WrongPassword)));
            EXPECT_EQ(reading.passwordQuestions, 1);
            EXPECT_THAT(namesIn("out"), IsEmpty());

            reading.givenPassword = "secret";
            EXPECT_TRUE(reading.extractsCleanly());
        }
    }
}

TEST(Passwords, EncryptedNamesNeedItForTheParse)
{
    shell("seq 9 >f; 7zz a -psecret -mhe a.7z f");
    for (const char *password : {"wrong", ""}) {
        Reading reading("a.7z", password);
        EXPECT_EQ(reading.list(), WrongPassword);
        EXPECT_EQ(reading.passwordQuestions, 1);
    }
}

TEST(Passwords, AWrongOneThatPassesTheCheckByteIsStillWrong)
{
    for (const QString level : {"-0", "-6"}) {
        shell("rm -f a.zip; seq 5000 >f; zip -qX -P secret " + level + " a.zip f");
        const auto checkByte = [header = readFile("a.zip").mid(31, 12).toStdString()](const std::string &password) {
            std::string plain = header;
            TraditionalZipCipher(password).decrypt(plain);
            return plain.back();
        };
        std::string lucky = "a";
        while (checkByte(lucky) != checkByte("secret"))
            lucky += 'a';

        Reading reading("a.zip", lucky);
        reading.extract();
        EXPECT_THAT(reading.failed, ElementsAre(Pair("f", WrongPassword)));
        EXPECT_FALSE(QFileInfo::exists("out/f"));
    }
}

TEST(Passwords, BadDataAfterAnEntryHasOpenedIsDamage)
{
    writeFile("one", randomBytes(10'000));
    writeFile("two", randomBytes(50'000, 2));
    for (const QString pack :
         {"zip -q -P secret a.x", "7zz a -tzip -mem=AES256 -psecret a.x", "7zz a -t7z -psecret a.x"}) {
        shell("rm -f a.x; " + pack + " one two");
        damage("a.x", 30'000);
        Reading reading("a.x", "secret");
        EXPECT_EQ(reading.extract(), Success);
        EXPECT_THAT(reading.failed, ElementsAre(Pair("two", DecompressionFailed))) << pack.toStdString();
        EXPECT_THAT(namesIn("out"), ElementsAre("one"));
    }
}

TEST(Passwords, AreBytes)
{
    shell("seq 5000 >f; zip -q -P $'\\xc3\\xdc\\xc2\\xeb' a.zip f; zip -q -Z bzip2 -P $'\\xc3\\xdc\\xc2\\xeb' b.zip f;"
          "7zz a -p'密 码' a.7z f");
    EXPECT_TRUE(Reading("a.zip", "\xc3\xdc\xc2\xeb").extractsCleanly());
    EXPECT_TRUE(Reading("b.zip", "\xc3\xdc\xc2\xeb").extractsCleanly());
    EXPECT_TRUE(Reading("a.7z", "密 码").extractsCleanly());
}
