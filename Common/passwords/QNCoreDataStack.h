#pragma once

#include "Common/passwords/PasswordCipher.h"
#include "Common/passwords/PasswordFile.h"

#include <mutex>

/// The password store. Any thread may use it. Changes show at once and stay pending until `saveContext`.
///
/// The keyring is asked only when a protected password is read or written. An object whose password cannot be read,
/// as under a locked keyring, is left out of every answer, so that nobody changes or deletes it by mistake.
class QNCoreDataStack
{
public:
    /// A file that cannot be loaded is left as it is, and the store then lasts for this run only.
    QNCoreDataStack(const QString &path, Keyring &keyring);

    /// Oldest first.
    QList<PasswordItem> allPasswordItems();
    std::optional<PasswordItem> passwordItem(const QString &fileName, qint64 size);

    QList<PassowrdNote> allPasswordNotes();
    std::optional<PassowrdNote> passwordNote(const QString &password);

    /// The last five, the latest first.
    QList<CompressPassword> recentCompressPasswords();
    std::optional<CompressPassword> compressPassword(const QString &password);

    /// Dates the item itself.
    void insertPasswordItem(PasswordItem item);
    void insertPasswordNote(const QString &password);
    void insertCompressPassword(const QString &password);
    void setPassword(qint64 objectID, const QString &password);
    void deleteObject(qint64 objectID);

    /// Tells whether everything is now on disk. What is not stays pending for the next save.
    bool saveContext();

    /// Why the passwords saved in earlier runs are out of reach, and new ones would end with this run.
    enum class FileProblem { none, damaged, unreadable };

    /// Whether the file or the keyring has turned out to be unusable, so that new passwords end with this run.
    bool isForThisRunOnly() const;
    FileProblem fileProblem() const;
    /// Renames a damaged file beside itself, with whatever SQLite keeps next to it, so that it can still be rescued;
    /// then starts a new file, which gets the passwords saved in this run. Tells whether the store now lasts.
    bool setDamagedFileAside();

private:
    struct Object : PasswordRow
    {
        bool isChanged = false;
        bool isRevealed = false;
    };
    using Filter = std::function<bool(const PasswordItem &)>;

    QList<PasswordItem> fetch(PasswordEntity entity, const Filter &filter = {});
    QList<StoredPassword> fetchPasswords(PasswordEntity entity);
    std::optional<StoredPassword> findPassword(PasswordEntity entity, const QString &password);
    bool reveal(Object &object);
    bool save();
    bool load(PasswordFile file);
    void insert(PasswordEntity entity, PasswordItem attributes);
    std::vector<Object>::iterator find(qint64 objectID);

    const QString m_path;
    const Keyring &m_keyring;
    mutable std::mutex m_mutex;
    PasswordCipher m_cipher;
    std::optional<PasswordFile> m_file;
    FileProblem m_fileProblem = FileProblem::none;
    std::vector<Object> m_objects;
    std::vector<PasswordRow> m_deleted;
    qint64 m_lastObjectID = 0;
};
