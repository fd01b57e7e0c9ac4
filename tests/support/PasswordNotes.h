#pragma once

#include "Common/passwords/QNPasswordManager.h"
#include "platform/Keyring.h"
#include "platform/StandardFolders.h"

/// Stores a password note as an earlier run would have, so that reading the notes needs the keyring again.
inline void storePasswordNoteOfAnEarlierRun(const QString &password)
{
    Keyring keyring;
    QNCoreDataStack earlierRun(StandardFolders::applicationSupport() + "/PasswordItems.sqlite", keyring);
    QNPasswordManager(earlierRun).addPasswordNote(password);
}
