/*
 * Offers the password store as string lists and turns each change into a lookup, an insert or
 * update, and a save. The changing methods hold `m_changeMutex` throughout, because the stack
 * locks just its single calls and two threads could otherwise both miss a password and both insert
 * it. The reading methods rely on the stack's own lock. The result of a save is mostly dropped,
 * since what could not be written stays pending in the stack. The migration goes through the same
 * path, but checks that result before it removes anything.
 */
#include "Common/passwords/QNPasswordManager.h"

#include "platform/FileTree.h"
#include "platform/Keyring.h"
#include "platform/StandardFolders.h"
#include "platform/TypeLists.h"

#include <QCryptographicHash>
#include <QUrl>

#include <memory>

namespace {

constexpr auto storeFileName = "/PasswordItems.sqlite";
constexpr const char *olderFolderNames[] = {"/Parcelo", "/Velmo Crateon"};

template <typename Objects>
QStringList passwordsOf(const Objects &objects)
{
    QStringList passwords;
    for (const StoredPassword &object : objects)
        passwords << object.password;
    return passwords;
}

/// A folder that cannot be searched may well hold the file.
bool isCertainlyAbsent(const QString &path)
{
    // An error such as a denied search gives another type than `not_found`, so the answer is then
    // false. A link counts as present even when its target is gone.
    std::error_code ignored;
    return std::filesystem::symlink_status(toPath(path), ignored).type() == std::filesystem::file_type::not_found;
}

/// The user's store and its manager.
struct SharedStore
{
    // Must stay ahead of `manager`, which keeps a reference to it: members are built in this order
    // and destroyed in reverse.
    QNCoreDataStack stack{StandardFolders::applicationSupport() + storeFileName, Keyring::shared()};
    QNPasswordManager manager{stack};
};

std::mutex sharedStoreMutex;
std::unique_ptr<SharedStore> sharedStore;

} // namespace

QNPasswordManager &QNPasswordManager::shared()
{
    // Guards the creation only; the reference is used after the lock is gone.
    const std::lock_guard lock(sharedStoreMutex);
    if (!sharedStore)
        sharedStore = std::make_unique<SharedStore>();
    return sharedStore->manager;
}

// References from `shared` end here, so no thread may still be using one.
void forgetPasswordStore()
{
    const std::lock_guard lock(sharedStoreMutex);
    sharedStore.reset();
}

QNPasswordManager::QNPasswordManager(QNCoreDataStack &stack) : m_stack(stack) {}

QStringList QNPasswordManager::retrievePasswords() const
{
    return passwordsOf(m_stack.allPasswordItems());
}

std::optional<QString> QNPasswordManager::retrievePasswordMatching(const QString &name, qint64 size) const
{
    const auto item = m_stack.passwordItem(name, size);
    return item ? std::optional(item->password) : std::nullopt;
}

void QNPasswordManager::updatePasswordWithUrl(const QUrl &url, const QString &name, qint64 size,
                                              const QString &password)
{
    const std::lock_guard lock(m_changeMutex);
    if (const auto item = m_stack.passwordItem(name, size)) {
        m_stack.setPassword(item->objectID, password);
    } else {
        // The hash is of the file's name, not of its contents.
        const QString md5 = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5).toHex();
        m_stack.insertPasswordItem({{.password = password}, name, pathExtension(url.path()), size, md5});
    }
    m_stack.saveContext();
}

QStringList QNPasswordManager::retrievePasswordNotes() const
{
    return passwordsOf(m_stack.allPasswordNotes());
}

bool QNPasswordManager::addPasswordNote(const QString &password)
{
    const std::lock_guard lock(m_changeMutex);
    // True means that the note is new, not that it has reached the disk.
    if (m_stack.passwordNote(password))
        return false;
    m_stack.insertPasswordNote(password);
    m_stack.saveContext();
    return true;
}

QStringList QNPasswordManager::retrieveCompressPassword() const
{
    return passwordsOf(m_stack.recentCompressPasswords());
}

void QNPasswordManager::insertCompressPasswordWithPassword(const QString &password)
{
    const std::lock_guard lock(m_changeMutex);
    // Looks through all saved passwords, not just the recent five. A repeated one keeps its old
    // place: after a, b, c, inserting a again still lists c, b, a.
    if (m_stack.compressPassword(password))
        return;
    m_stack.insertCompressPassword(password);
    m_stack.saveContext();
}

void QNPasswordManager::migratePasswordNote()
{
    for (const char *name : olderFolderNames) {
        const QString folder = StandardFolders::applicationSupport() + name;
        // A store that could not be read, or whose notes could not be saved, stays for the next start: removing it
        // would lose those passwords for good.
        if (isCertainlyAbsent(folder + storeFileName) || importNotes(folder + storeFileName))
            removeTree(toPath(folder));
    }
}

// Takes no lock itself, since `addPasswordNote` locks for each note. Notes that exist already are
// passed over, so importing the same store again at the next start does no harm.
bool QNPasswordManager::importNotes(const QString &olderStore)
{
    const auto importNote = [this](const QVariantList &row) {
        // Null, empty and non-text values are skipped without failing the import.
        if (row[0].typeId() == QMetaType::QString && !row[0].toString().isEmpty())
            addPasswordNote(row[0].toString());
    };
    // The extra save is there for its result, which `addPasswordNote` drops. It covers the whole
    // store, so any other pending change also keeps the older folder in place.
    return Database(olderStore, Database::Mode::Read).run("SELECT ZPASSWORD FROM ZPASSOWRDNOTE", {}, importNote) &&
           m_stack.saveContext();
}
