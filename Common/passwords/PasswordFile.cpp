/*
 * Maps password rows to three tables of an SQLite file, one for each kind of entity. `load`
 * creates missing tables and reads them all; `save` writes a batch of deletions and changes. Each
 * does so in one transaction, so a failure leaves the file as it was. A row's primary key tells
 * whether it is in the file yet, and so decides between insert and update.
 */
#include "Common/passwords/PasswordFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Describes what a table has beyond the key and password columns that all three share. Names and
// definitions must list the same columns.
struct Table
{
    QString name;
    QStringList attributeColumns;
    QString attributeDefinitions;
};

Table tableOf(PasswordEntity entity)
{
    if (entity != PasswordEntity::PasswordItem)
        return {entity == PasswordEntity::PassowrdNote ? "ZPASSOWRDNOTE" : "ZCOMPRESSPASSWORD"};
    return {"ZPASSWORDITEM",
            {"ZFILENAME", "ZTYPE", "ZSIZE", "ZMD5", "ZLASTUPDATEDATE"},
            ", ZFILENAME VARCHAR, ZTYPE VARCHAR, ZSIZE INTEGER, ZMD5 VARCHAR, ZLASTUPDATEDATE TIMESTAMP"};
}

/// Dates are stored as seconds since the start of 2001.
QDateTime referenceDate()
{
    return QDate(2001, 1, 1).startOfDay(Qt::UTC);
}

QVariantList attributeValues(const PasswordItem &item)
{
    // One and a half seconds past midnight on 2 January 2001, UTC, becomes 86401.5.
    return {item.fileName, item.type, item.size, item.md5, referenceDate().msecsTo(item.lastUpdateDate) / 1000.0};
}

PasswordItem attributesFrom(const QVariantList &values)
{
    // The indexes follow the order of `attributeColumns`, as `attributeValues` does; a new column
    // has to go into all three. Rounding absorbs the inexactness of the stored double.
    return {.fileName = values[0].toString(),
            .type = values[1].toString(),
            .size = values[2].toLongLong(),
            .md5 = values[3].toString(),
            .lastUpdateDate = referenceDate().addMSecs(qRound64(values[4].toDouble() * 1000))};
}

/// SQLite would create the file readable by everybody.
const QString &createdPrivately(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    // `NewOnly` makes this fail on an existing file, which therefore keeps its content and
    // permissions. A new file stays empty, which SQLite accepts as a new database. It has to exist
    // before the connection opens, as `Database` never creates one.
    QFile(path).open(QFile::WriteOnly | QFile::NewOnly, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

} // namespace

PasswordFile::PasswordFile(const QString &path) : m_database(createdPrivately(path), Database::Mode::ReadAndWrite) {}

std::optional<std::vector<PasswordRow>> PasswordFile::load()
{
    std::vector<PasswordRow> rows;
    // Makes SQLite overwrite deleted content with zeros. The setting belongs to the connection, so
    // it covers a `save` only if `load` came first.
    const bool isLoaded = m_database.run("PRAGMA secure_delete = ON") && m_database.transaction([&] {
        return loadTable(PasswordEntity::PasswordItem, rows) && loadTable(PasswordEntity::PassowrdNote, rows) &&
               loadTable(PasswordEntity::CompressPassword, rows);
    });
    return isLoaded ? std::optional(rows) : std::nullopt;
}

bool PasswordFile::loadTable(PasswordEntity entity, std::vector<PasswordRow> &rows)
{
    const Table table = tableOf(entity);
    const QString create = "CREATE TABLE IF NOT EXISTS %1 (Z_PK INTEGER PRIMARY KEY, ZPASSWORD VARCHAR%2)";
    const QString columns = (QStringList{"Z_PK", "ZPASSWORD"} + table.attributeColumns).join(", ");
    const auto addRow = [&](const QVariantList &values) {
        const bool hasAttributes = entity == PasswordEntity::PasswordItem;
        // Columns 0 and 1 are the key and the password, so the attributes start at 2. The password
        // stays as stored, without being decrypted.
        rows.push_back({entity, values[0].toLongLong(), hasAttributes ? attributesFrom(values.mid(2)) : PasswordItem(),
                        values[1]});
    };
    return m_database.run(create.arg(table.name, table.attributeDefinitions)) &&
           m_database.run(QString("SELECT %1 FROM %2 ORDER BY Z_PK").arg(columns, table.name), {}, addRow);
}

bool PasswordFile::save(const std::vector<PasswordRow *> &changed, const std::vector<PasswordRow> &deleted)
{
    std::vector<qint64> primaryKeys;
    const auto writeRow = [&](const PasswordRow *row) {
        if (!write(*row))
            return false;
        // Read straight after the insert, before another row can change it. For an updated row the
        // existing key wins.
        primaryKeys.push_back(row->primaryKey.value_or(m_database.lastInsertedRow()));
        return true;
    };
    const auto deleteRow = [&](const PasswordRow &row) {
        // A row without a key never reached the file, so there is nothing to delete.
        return !row.primaryKey ||
               m_database.run("DELETE FROM " + tableOf(row.entity).name + " WHERE Z_PK = ?", {*row.primaryKey});
    };
    // `all_of` stops at the first failure, which rolls back the whole batch, deletions included.
    if (!m_database.transaction(
            [&] { return std::ranges::all_of(deleted, deleteRow) && std::ranges::all_of(changed, writeRow); }))
        return false;

    // Keys are handed out only after the commit. Had a rolled back row received one, the next
    // `save` would update a row that does not exist instead of inserting it.
    for (std::size_t i = 0; i < changed.size(); ++i)
        changed[i]->primaryKey = primaryKeys[i];
    return true;
}

bool PasswordFile::write(const PasswordRow &row)
{
    const Table table = tableOf(row.entity);
    if (row.primaryKey) {
        return m_database.run("UPDATE " + table.name + " SET ZPASSWORD = ? WHERE Z_PK = ?",
                              {row.storedPassword, *row.primaryKey});
    }
    QVariantList values{row.storedPassword};
    if (row.entity == PasswordEntity::PasswordItem)
        values << attributeValues(row.attributes);
    const QString columns = (QStringList{"ZPASSWORD"} + table.attributeColumns).join(", ");
    // One mark for each value: six for a `PasswordItem`, one for the other kinds. Only table and
    // column names, which come from `tableOf`, are put into the text itself.
    const QString placeholders = QStringList(values.size(), "?").join(", ");
    return m_database.run(QString("INSERT INTO %1 (%2) VALUES (%3)").arg(table.name, columns, placeholders), values);
}
