/*
 * Follows the default compression password out of the legacy setting and into the keyring, with
 * the keyring service running, locked or absent.
 */
#include "Common/passwords/DefaultCompressionPassword.h"
#include "Common/settings/QNDefaults.h"
#include "platform/Keyring.h"
#include "tests/support/KeyringService.h"
#include "tests/support/Support.h"

TEST(DefaultCompressionPassword, MovesFromTheSettingsIntoTheKeyringOnce)
{
    const KeyringService service;
    QNDefaults::set(Settings::legacyCompressionPassword, "legacy");
    EXPECT_EQ(DefaultCompressionPassword::read(), "legacy");
    // The first read also took the plain text out of the settings, so the second one has to come
    // from the keyring.
    EXPECT_EQ(shell("grep -rl legacy .config || true"), "");
    EXPECT_EQ(DefaultCompressionPassword::read(), "legacy");

    // An empty password is a stored choice too: a legacy value that turns up later doesn't replace
    // it.
    DefaultCompressionPassword::write("");
    QNDefaults::set(Settings::legacyCompressionPassword, "too late");
    EXPECT_EQ(DefaultCompressionPassword::read(), "");
    EXPECT_FALSE(Keyring::shared().isUnavailable());
}

TEST(DefaultCompressionPassword, HavingNoneNeverMeetsAnUnlockPrompt)
{
    KeyringService service;
    service.lock();
    DefaultCompressionPassword::write(DefaultCompressionPassword::read());
    EXPECT_FALSE(Keyring::shared().isUnavailable());

    DefaultCompressionPassword::write("needs the keyring");
    EXPECT_TRUE(Keyring::shared().isUnavailable());
}

TEST(DefaultCompressionPassword, LastsForThisRunWithoutAKeyring)
{
    QNDefaults::set(Settings::legacyCompressionPassword, "legacy");
    EXPECT_EQ(DefaultCompressionPassword::read(), "legacy");
    DefaultCompressionPassword::write("for now");
    EXPECT_EQ(DefaultCompressionPassword::read(), "for now");
    // Without a keyring the setting remains the only lasting copy, so it stays.
    EXPECT_EQ(QNDefaults::stored(Settings::legacyCompressionPassword), "legacy");
}
