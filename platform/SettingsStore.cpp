/*
 * Keeps settings in one JSON file that several processes may change. A read reloads the file when
 * its version differs from the one loaded; a write reloads it under a lock file, lays the unsaved
 * values over it and replaces it. The mutex covers the store's own state and is taken before the
 * file lock. Content that is not a JSON object is moved aside rather than overwritten.
 */
#include "platform/SettingsStore.h"

#include "platform/AtomicFile.h"
#include "platform/FileTree.h"
#include "platform/StandardFolders.h"

#include <QDebug>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

#include <sys/file.h>

namespace {

/// Keeps the other processes from changing the file. The system releases the lock of a process that is killed.
class WriteLock
{
public:
    explicit WriteLock(const QString &path) : m_lockFile(path + ".lock")
    {
        QDir().mkpath(QFileInfo(path).path());
        if (!m_lockFile.open(QFile::WriteOnly))
            return;
        // A signal may interrupt the wait, so it is tried again. The lock goes when m_lockFile
        // closes, at the end of this object's life.
        while (flock(m_lockFile.handle(), LOCK_EX) != 0 && errno == EINTR) {
        }
    }

private:
    QFile m_lockFile;
};

bool setAside(const QString &path)
{
    QString newPath;
    // Takes the first free number: with ".damaged-1" there, the file becomes ".damaged-2".
    for (int number = 1; newPath.isEmpty() || QFile::exists(newPath); ++number)
        newPath = path + ".damaged-" + QString::number(number);
    qWarning() << "Setting the damaged settings file aside as" << newPath;
    return QFile::rename(path, newPath);
}

} // namespace

SettingsStore::SettingsStore(const QString &suiteName)
    : m_file(StandardFolders::configuration() + '/' + suiteName + ".json")
{}

void SettingsStore::registerDefault(Setting<bool> setting, bool value)
{
    const std::lock_guard lock(m_mutex);
    m_registeredDefaults.insert(setting.key, value);
}

void SettingsStore::forgetThisRun()
{
    const std::lock_guard lock(m_mutex);
    m_registeredDefaults.clear();
    m_unsaved.clear();
}

QJsonValue SettingsStore::read(const QString &key)
{
    const std::lock_guard lock(m_mutex);
    if (!isCurrent() && load() == FileState::Damaged) {
        const WriteLock writeLock(m_file.fileName());
        // Loads again, since another process may have replaced the file before the lock was
        // obtained.
        loadOrSetAside();
    }
    // A value not yet saved wins over the file; a registered default counts only for a key in
    // neither.
    const QJsonValue value = m_unsaved.value(key, m_values.value(key));
    return value.isUndefined() ? m_registeredDefaults.value(key) : value;
}

void SettingsStore::write(const QString &key, const QJsonValue &value)
{
    const std::lock_guard lock(m_mutex);
    const WriteLock writeLock(m_file.fileName());
    // Recorded before anything can fail, so later reads see the value and the next write tries
    // again to save it.
    m_unsaved.insert(key, value);
    if (!loadOrSetAside())
        return;

    QJsonObject values = m_values;
    for (const auto &[unsavedKey, unsavedValue] : m_unsaved.asKeyValueRange())
        values.insert(unsavedKey, unsavedValue);
    if (values == m_values || replaceFile(m_file.fileName(), QJsonDocument(values).toJson()))
        m_unsaved.clear();
}

bool SettingsStore::isCurrent() const
{
    return fileVersion(toPath(m_file.fileName())) == m_loadedVersion;
}

SettingsStore::FileState SettingsStore::load()
{
    m_file.close();
    m_values = {};
    // Taken before the content: a change between the two leaves an outdated version here, so the
    // next read loads again.
    m_loadedVersion = fileVersion(toPath(m_file.fileName()));
    if (m_loadedVersion.isEmpty())
        return FileState::Sound;

    const QByteArray content = m_file.open(QFile::ReadOnly) ? m_file.readAll() : QByteArray();
    // Covers a failed open as well as a failed read. The state stops a write, since the file may
    // hold sound values.
    if (m_file.error() != QFile::NoError) {
        qWarning() << "Cannot read" << m_file.fileName() << m_file.errorString();
        return FileState::Unreadable;
    }
    const QJsonDocument document = QJsonDocument::fromJson(content);
    m_values = document.object();
    return document.isObject() ? FileState::Sound : FileState::Damaged;
}

/// Needs the write lock. True when writing the file destroys nothing that has not been loaded.
bool SettingsStore::loadOrSetAside()
{
    const FileState state = load();
    return state == FileState::Sound || (state == FileState::Damaged && setAside(m_file.fileName()));
}

template <typename T>
std::optional<T> SettingsStore::fromJson(const QJsonValue &value)
{
    if constexpr (std::is_same_v<T, bool>) {
        return value.isBool() ? std::optional(value.toBool()) : std::nullopt;
    } else if constexpr (std::is_same_v<T, int>) {
        // toInt gives 0 for anything but a whole number in range, so 2.5 is compared with 0 and
        // refused, while 3.0 passes as 3.
        return value == QJsonValue(value.toInt()) ? std::optional(value.toInt()) : std::nullopt;
    } else if constexpr (std::is_same_v<T, QString>) {
        return value.isString() ? std::optional(value.toString()) : std::nullopt;
    } else if constexpr (std::is_same_v<T, QJsonObject>) {
        return value.isObject() ? std::optional(value.toObject()) : std::nullopt;
    } else {
        const QStringList strings = value.toVariant().toStringList();
        // The conversion would turn [1] into ["1"]; the comparison refuses a list that it changed.
        return value == QJsonArray::fromStringList(strings) ? std::optional(strings) : std::nullopt;
    }
}

// The template's body is only here, so a type needs a line below before other files can link to
// it.
template std::optional<bool> SettingsStore::fromJson(const QJsonValue &);
template std::optional<int> SettingsStore::fromJson(const QJsonValue &);
template std::optional<QString> SettingsStore::fromJson(const QJsonValue &);
template std::optional<QStringList> SettingsStore::fromJson(const QJsonValue &);
template std::optional<QJsonObject> SettingsStore::fromJson(const QJsonValue &);
