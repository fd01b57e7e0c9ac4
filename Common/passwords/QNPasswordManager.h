#pragma once

#include "Common/passwords/QNCoreDataStack.h"

class QUrl;

/// The saved passwords as plain lists of strings. Any thread may use it; every change is saved at once.
class QNPasswordManager
{
public:
    /// The manager of the user's store, which is loaded at the first call.
    static QNPasswordManager &shared();
    explicit QNPasswordManager(QNCoreDataStack &stack);

    QNCoreDataStack &stack() const { return m_stack; }

    /// The passwords that opened archives, oldest first, with repeats.
    QStringList retrievePasswords() const;
    std::optional<QString> retrievePasswordMatching(const QString &name, qint64 size) const;
    void updatePasswordWithUrl(const QUrl &url, const QString &name, qint64 size, const QString &password);

    QStringList retrievePasswordNotes() const;

    /// Adds the note unless it exists, and tells whether it is new.
    bool addPasswordNote(const QString &password);

    /// At most five, the latest first.
    QStringList retrieveCompressPassword() const;
    void insertCompressPasswordWithPassword(const QString &password);

    /// Imports the notes of the stores of earlier versions, and removes each store whose notes are safely saved.
    void migratePasswordNote();

private:
    bool importNotes(const QString &olderStore);

    QNCoreDataStack &m_stack;
    std::mutex m_changeMutex; ///< Makes a lookup and the insert that depends on it one step.
};

/// Drops the shared manager and its store, so that each test loads the store of its own home.
void forgetPasswordStore();
