/*
 * Holds the password rows in memory, answers lookups from there, and writes pending changes back
 * to the SQLite file in one save. Rows come in through `load` or `insert`, `fetch` has `reveal`
 * decrypt a password when a lookup needs it, and `save` encrypts and writes what is flagged as
 * changed. One mutex guards the lists, the file and the cipher. `fetch` and `insert` lock it
 * themselves, while `load`, `save`, `reveal` and `find` count on the caller's lock; calling the
 * first two with the lock held would deadlock.
 */
#include "Common/passwords/QNCoreDataStack.h"

#include "platform/FileTree.h"
#include "platform/Keyring.h"
#include "platform/Log.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcStore, "velmo.passwords.store", QtInfoMsg)

constexpr qsizetype recentCompressPasswordCount = 5;

/// "PasswordItems damaged.sqlite", else with a number; empty when there is no free name.
QString freeAsideName(const QFileInfo &file)
{
    constexpr int lastNumber = 99;
    const QString stem = file.path() + '/' + file.completeBaseName() + " damaged";
    const QString suffix = file.suffix().isEmpty() ? QString() : '.' + file.suffix();
    for (int number = 1; number <= lastNumber; ++number) {
        const QString name = stem + (number == 1 ? QString() : ' ' + QString::number(number)) + suffix;
        // The journal's name must be free too, since a journal moves along under the same new
        // name.
        if (!itemExists(toPath(name)) && !itemExists(toPath(name + "-journal")))
            return name;
    }
    return {};
}

} // namespace

QNCoreDataStack::QNCoreDataStack(const QString &path, Keyring &keyring)
    : m_path(path), m_keyring(keyring), m_cipher(keyring)
{
    // No lock is needed here, since no other thread can know the object yet.
    load(PasswordFile(path));
}

// Appends to `m_objects` instead of replacing them, so that passwords entered in this run survive
// when a new file takes the place of a damaged one. On failure `file` is dropped and `m_file` is
// left alone.
bool QNCoreDataStack::load(PasswordFile file)
{
    auto rows = file.load();
    if (!rows) {
        // In the log, which goes with a support mail, since the saved passwords now seem lost to the user.
        qCWarning(appLog).noquote() << "Unresolved error " + file.lastError() + ", " + m_path;
        m_fileProblem = file.foundDamage() ? FileProblem::damaged : FileProblem::unreadable;
        return false;
    }
    m_file = std::move(file);
    m_fileProblem = FileProblem::none;
    for (PasswordRow &row : *rows) {
        row.attributes.objectID = ++m_lastObjectID;
        if (row.storedPassword.typeId() == QMetaType::QByteArray)
            m_cipher.reuseKeyOf(row.storedPassword.toByteArray());
        // Both flags start as false: the row needs no writing, and its password is decrypted at
        // the first lookup that wants it.
        m_objects.push_back({std::move(row)});
    }
    return true;
}

QList<PasswordItem> QNCoreDataStack::allPasswordItems()
{
    QList<PasswordItem> items = fetch(PasswordEntity::PasswordItem);
    // A stable sort keeps items of the same date in their order in the store.
    std::ranges::stable_sort(items, {}, &PasswordItem::lastUpdateDate);
    return items;
}

std::optional<PasswordItem> QNCoreDataStack::passwordItem(const QString &fileName, qint64 size)
{
    const QList<PasswordItem> items = fetch(PasswordEntity::PasswordItem, [&](const PasswordItem &item) {
        return item.fileName == fileName && item.size == size;
    });
    return items.isEmpty() ? std::nullopt : std::optional(items.first());
}

QList<PassowrdNote> QNCoreDataStack::allPasswordNotes()
{
    return fetchPasswords(PasswordEntity::PassowrdNote);
}

std::optional<PassowrdNote> QNCoreDataStack::passwordNote(const QString &password)
{
    return findPassword(PasswordEntity::PassowrdNote, password);
}

QList<CompressPassword> QNCoreDataStack::recentCompressPasswords()
{
    // These come in the order of insertion, so seven passwords a to g are answered as g, f, e, d,
    // c.
    QList<CompressPassword> passwords = fetchPasswords(PasswordEntity::CompressPassword);
    std::ranges::reverse(passwords);
    return passwords.mid(0, recentCompressPasswordCount);
}

std::optional<CompressPassword> QNCoreDataStack::compressPassword(const QString &password)
{
    return findPassword(PasswordEntity::CompressPassword, password);
}

void QNCoreDataStack::insertPasswordItem(PasswordItem item)
{
    // `setPassword` leaves this date alone, so an updated item keeps its place in
    // `allPasswordItems`.
    item.lastUpdateDate = QDateTime::currentDateTimeUtc();
    insert(PasswordEntity::PasswordItem, std::move(item));
}

void QNCoreDataStack::insertPasswordNote(const QString &password)
{
    insert(PasswordEntity::PassowrdNote, {{.password = password}});
}

void QNCoreDataStack::insertCompressPassword(const QString &password)
{
    insert(PasswordEntity::CompressPassword, {{.password = password}});
}

// An unknown ID is ignored, as when another thread has deleted the object since the caller looked
// it up.
void QNCoreDataStack::setPassword(qint64 objectID, const QString &password)
{
    const std::lock_guard lock(m_mutex);
    if (const auto object = find(objectID); object != m_objects.end()) {
        object->attributes.password = password;
        // Marked as revealed too, or `reveal` would bring back the old password from
        // `storedPassword`.
        object->isRevealed = object->isChanged = true;
    }
}

void QNCoreDataStack::deleteObject(qint64 objectID)
{
    const std::lock_guard lock(m_mutex);
    if (const auto object = find(objectID); object != m_objects.end()) {
        // The row waits here, cut down to its `PasswordRow` part, until a save succeeds.
        m_deleted.push_back(*object);
        m_objects.erase(object);
    }
}

bool QNCoreDataStack::saveContext()
{
    const std::lock_guard lock(m_mutex);
    return save();
}

bool QNCoreDataStack::save()
{
    // With nothing pending, this succeeds even without a file.
    if (m_deleted.empty() && std::ranges::none_of(m_objects, &Object::isChanged))
        return true;
    if (!m_file)
        return false;

    std::vector<PasswordRow *> changed;
    for (Object &object : m_objects) {
        // An object whose password cannot be protected is skipped and stays changed. Of three
        // changed objects with one such, two are written and the result is still false.
        if (const auto value = object.isChanged ? m_cipher.protect(object.attributes.password) : std::nullopt) {
            object.storedPassword = *value;
            // These pointers lead into `m_objects`, so nothing may be added or erased there before
            // the end of this method. Through them a new row gets its primary key in place.
            changed.push_back(&object);
        }
    }
    // After a failure the flags and `m_deleted` are untouched, so the next save tries the same
    // changes again.
    if (!m_file->save(changed, m_deleted)) {
        qCWarning(lcStore).noquote() << "Save error " + m_file->lastError();
        return false;
    }
    m_deleted.clear();
    for (PasswordRow *row : changed)
        static_cast<Object *>(row)->isChanged = false;
    return std::ranges::none_of(m_objects, &Object::isChanged);
}

bool QNCoreDataStack::isForThisRunOnly() const
{
    const std::lock_guard lock(m_mutex);
    return !m_file || m_keyring.isUnavailable();
}

QNCoreDataStack::FileProblem QNCoreDataStack::fileProblem() const
{
    const std::lock_guard lock(m_mutex);
    return m_fileProblem;
}

bool QNCoreDataStack::setDamagedFileAside()
{
    const std::lock_guard lock(m_mutex);
    // Only a file found to be damaged is moved; one that is merely unreadable stays in place.
    if (m_fileProblem != FileProblem::damaged)
        return false;
    const QFileInfo file(m_path);
    const QString aside = freeAsideName(file);
    if (aside.isEmpty())
        return false;
    // A journal left beside the file belongs to it: next to a new file, SQLite would play it back there.
    for (const char *suffix : {"-journal", ""}) {
        // The suffix goes after the whole name, as in "PasswordItems damaged.sqlite-journal",
        // because SQLite looks for a journal under exactly that name.
        const std::filesystem::path from = toPath(m_path + suffix);
        if (!itemExists(from))
            continue;
        if (const std::error_code error = moveWithoutReplacing(from, toPath(aside + suffix))) {
            qCWarning(lcStore).noquote() << "Could not set aside" << m_path + suffix
                                         << QString::fromStdString(error.message());
            return false;
        }
    }
    qCInfo(lcStore).noquote() << "Set the damaged store aside as" << aside;
    // Only this run's passwords are in memory, and none of them has a row in any file yet.
    m_deleted.clear();
    // Loading comes first, since `save` needs `m_file`. The objects of this run are still flagged
    // as changed, so the save writes them to the new file.
    return load(PasswordFile(m_path)) && save();
}

// Hands out copies, which the caller can use without the lock. A filter sees the attributes before
// decryption, so it must not look at the password.
QList<PasswordItem> QNCoreDataStack::fetch(PasswordEntity entity, const Filter &filter)
{
    const std::lock_guard lock(m_mutex);
    QList<PasswordItem> found;
    for (Object &object : m_objects) {
        // The filter comes first: a lookup that matches nothing must not wake the keyring.
        if (object.entity == entity && (!filter || filter(object.attributes)) && reveal(object))
            found << object.attributes;
    }
    return found;
}

QList<StoredPassword> QNCoreDataStack::fetchPasswords(PasswordEntity entity)
{
    const QList<PasswordItem> objects = fetch(entity);
    return {objects.begin(), objects.end()};
}

// The password can't be a filter for `fetch`, so all readable passwords of the entity are
// decrypted first and then compared.
std::optional<StoredPassword> QNCoreDataStack::findPassword(PasswordEntity entity, const QString &password)
{
    const QList<StoredPassword> objects = fetchPasswords(entity);
    const auto match = std::ranges::find(objects, password, &StoredPassword::password);
    return match == objects.end() ? std::nullopt : std::optional(*match);
}

bool QNCoreDataStack::reveal(Object &object)
{
    // A password once revealed is kept, so the keyring is not asked for it again. Without a stored
    // password there is nothing to reveal.
    if (object.isRevealed || object.storedPassword.isNull())
        return object.isRevealed;
    const bool isProtected = object.storedPassword.typeId() == QMetaType::QByteArray;
    const std::optional<QString> password =
        isProtected ? m_cipher.reveal(object.storedPassword.toByteArray()) : object.storedPassword.toString();
    object.attributes.password = password.value_or(QString());
    // After a failure this stays false, and the next lookup tries again, perhaps with the keyring
    // unlocked by then.
    object.isRevealed = password.has_value();
    return object.isRevealed;
}

void QNCoreDataStack::insert(PasswordEntity entity, PasswordItem attributes)
{
    const std::lock_guard lock(m_mutex);
    attributes.objectID = ++m_lastObjectID;
    // The flags are `isChanged` and `isRevealed`. A new object has no stored password yet, so
    // without the second one `fetch` would leave it out.
    m_objects.push_back({{.entity = entity, .attributes = std::move(attributes)}, true, true});
}

// The iterator holds only until `m_objects` changes, so it must be used under the same lock.
std::vector<QNCoreDataStack::Object>::iterator QNCoreDataStack::find(qint64 objectID)
{
    return std::ranges::find(m_objects, objectID, [](const Object &object) { return object.attributes.objectID; });
}
