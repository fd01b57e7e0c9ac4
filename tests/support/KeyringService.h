#pragma once

#include "tests/support/SessionBus.h"

/// A real keyring service on a private session bus, unlocked and empty at first, with its files in the test's home.
/// Like the bus, make it before anything uses the bus.
class KeyringService
{
public:
    KeyringService();
    ~KeyringService();

    /// Nobody answers the unlock prompt of a locked keyring, which counts as a refusal.
    void lock();
    void unlock();
    /// Keeps its name on the bus and answers nothing more, like a keyring stuck at a prompt.
    void freeze();
    /// Waits until someone calls it after it froze; false when nobody does.
    [[nodiscard]] bool waitForCallWhileFrozen();

private:
    SessionBus m_bus;
    QProcess m_daemon;
    QProcess m_monitor;
    QByteArray m_seenWhileFrozen;
};
