#pragma once

#include "platform/Setting.h"

#include <QFile>
#include <QHash>
#include <QJsonObject>
#include <QVariant>

#include <mutex>
#include <optional>

/// One suite of settings in a JSON file, for any thread and any number of processes. A change is on disk when the
/// call returns, and a read sees every earlier change at the price of one `stat`. A change that cannot be saved holds
/// for this run. A damaged file is set aside as "<suite>.json.damaged-<number>".
class SettingsStore
{
public:
    explicit SettingsStore(const QString &suiteName);

    /// None when nothing is stored, or something of another type.
    template <typename T>
    std::optional<T> stored(Setting<T> setting)
    {
        return fromJson<T>(read(setting.key));
    }

    template <typename T>
    T value(Setting<T> setting)
    {
        if constexpr (std::is_arithmetic_v<T>)
            return stored(setting).value_or(setting.defaultValue);
        else
            return stored(setting).value_or(T());
    }

    template <typename T>
    void set(Setting<T> setting, const std::type_identity_t<T> &value)
    {
        write(setting.key, QJsonValue::fromVariant(QVariant::fromValue(value)));
    }

    template <typename T>
    void remove(Setting<T> setting)
    {
        write(setting.key, QJsonValue::Undefined);
    }

    /// Stands in for a stored value while there is none, in this run only.
    void registerDefault(Setting<bool> setting, bool value);

    /// Forgets the registered defaults and the changes that could not be saved, so that each test starts afresh.
    void forgetThisRun();

private:
    enum class FileState { Sound, Damaged, Unreadable };

    template <typename T>
    static std::optional<T> fromJson(const QJsonValue &value);

    QJsonValue read(const QString &key);
    void write(const QString &key, const QJsonValue &value);
    bool isCurrent() const;
    FileState load();
    bool loadOrSetAside();

    std::mutex m_mutex;
    /// Stays open, so that no later version of the file can get the same inode number and pass for this one.
    QFile m_file;
    QByteArray m_loadedVersion;
    QJsonObject m_values;
    QHash<QString, QJsonValue> m_unsaved;
    QHash<QString, QJsonValue> m_registeredDefaults;
};
