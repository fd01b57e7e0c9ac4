/*
 * Exercises a settings store kept in a JSON file: which stored types it accepts, how defaults
 * yield, and what happens when the file is damaged or cannot be written. The tests change the file
 * behind the store's back and read it through a second store of the same name, which tells what is
 * on disk from what the first store holds in memory. The file's path is relative, so the current
 * directory must be the one whose .config the store uses.
 */
#include "platform/SettingsStore.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Files.h"
#include "tests/support/Support.h"

namespace {

const QString suiteFile = ".config/VelmoCrateon/suite.json";
constexpr Setting<int> count{"count", 3};
constexpr Setting<bool> flag{"flag", false};

} // namespace

TEST(SettingsStore, GivesAValueOnlyAsItsOwnType)
{
    // One store lives through all the cases, so it must also notice that its file was replaced.
    SettingsStore store("suite");
    const std::pair<QByteArray, QString> cases[] = {
        {"0", "int"},     {"false", "bool"},   {R"("5")", "text"}, {"[]", "list"}, {R"(["a"])", "list"},
        {"{}", "object"}, {R"(["a", 1])", ""}, {"1.5", ""},        {"1e12", ""},   {"null", ""},
    };
    for (const auto &[json, type] : cases) {
        SCOPED_TRACE(json.toStdString());
        QFile::remove(suiteFile);
        writeFile(suiteFile, R"({"count": )" + json + '}');
        // The stored 0 differs from the default 3, so a fallback cannot pass for a stored value.
        // 1.5 and 1e12 count as no type, being fractional and beyond a 32-bit int.
        EXPECT_EQ(store.value(count), type == "int" ? 0 : 3);
        EXPECT_EQ(store.stored(Setting<bool>{"count"}).has_value(), type == "bool");
        EXPECT_EQ(store.stored(Setting<QString>{"count"}).has_value(), type == "text");
        EXPECT_EQ(store.stored(Setting<QStringList>{"count"}).has_value(), type == "list");
        EXPECT_EQ(store.stored(Setting<QJsonObject>{"count"}).has_value(), type == "object");
    }
}

TEST(SettingsStore, ARegisteredDefaultYieldsToAStoredValueAndIsNotSaved)
{
    SettingsStore store("suite");
    store.registerDefault(flag, true);
    store.set(flag, false);
    EXPECT_FALSE(store.value(flag));
    store.remove(flag);
    EXPECT_TRUE(store.value(flag));
    EXPECT_FALSE(SettingsStore("suite").stored(flag));
}

TEST(SettingsStore, SetsEachDamagedFileAside)
{
    SettingsStore store("suite");
    writeFile(suiteFile, R"({"count": 7, "fl)");
    EXPECT_EQ(store.value(count), 3);
    writeFile(suiteFile, "[]");
    store.set(count, 8);

    EXPECT_EQ(SettingsStore("suite").value(count), 8);
    EXPECT_EQ(readFile(suiteFile + ".damaged-1"), R"({"count": 7, "fl)");
    EXPECT_EQ(readFile(suiteFile + ".damaged-2"), "[]");
}

TEST(SettingsStore, HoldsAChangeUntilItCanBeSaved)
{
    const QString obstacle = writeFile(".config/VelmoCrateon", "not a folder");
    SettingsStore store("suite");
    store.set(count, 8);
    EXPECT_EQ(store.value(count), 8);

    QFile::remove(obstacle);
    // Saving another setting must also write the count that was held back.
    store.set(flag, true);
    EXPECT_EQ(SettingsStore("suite").value(count), 8);
}

TEST(SettingsStore, AFullDiskLeavesTheFileAsItWas)
{
    SettingsStore store("suite");
    store.set(count, 8);
    const QByteArray saved = readFile(suiteFile);
    {
        const FileSizeLimit limit(0);
        store.set(flag, true);
    }
    EXPECT_EQ(readFile(suiteFile), saved);
    EXPECT_TRUE(store.value(flag));
}
