#pragma once

#include "Common/passwords/Database.h"
#include "Common/passwords/PasswordEntities.h"

#include <optional>
#include <vector>

enum class PasswordEntity { PasswordItem, PassowrdNote, CompressPassword };

/// One row of the password file.
struct PasswordRow
{
    PasswordEntity entity = PasswordEntity::PasswordItem;
    std::optional<qint64> primaryKey; ///< Nothing until the row has been written.
    PasswordItem attributes;          ///< The other entities have no attribute but the password.
    QVariant storedPassword;          ///< A protected blob; plain text from earlier versions; or null.
};

/// The tables of the password store in an SQLite file that only the user can read.
class PasswordFile
{
public:
    /// Creates the file when there is none.
    explicit PasswordFile(const QString &path);

    /// Every row, each entity's in the order of insertion; nothing when the file cannot be loaded.
    std::optional<std::vector<PasswordRow>> load();

    /// Writes all of it or nothing. A new row is given its primary key.
    bool save(const std::vector<PasswordRow *> &changed, const std::vector<PasswordRow> &deleted);

    QString lastError() const { return m_database.lastError(); }
    bool foundDamage() const { return m_database.foundDamage(); }

private:
    bool loadTable(PasswordEntity entity, std::vector<PasswordRow> &rows);
    bool write(const PasswordRow &row);

    Database m_database;
};
