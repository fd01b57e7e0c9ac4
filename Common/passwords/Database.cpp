/*
 * Wraps an SQLite connection so that callers deal in Qt values only. `run` prepares a statement,
 * binds its arguments, steps through the rows and hands each to the caller as a list.
 * `transaction` builds on `run`, and failures leave a message and a result code behind for the
 * caller to ask about.
 */
#include "Common/passwords/Database.h"

#include <QFile>

#include <sqlite3.h>

namespace {

constexpr int busyTimeoutMs = 2000;

// The index counts from 1, as SQLite's parameters do. `SQLITE_TRANSIENT` makes SQLite copy the
// bytes, which is needed because the local array is gone before the statement runs.
int bind(sqlite3_stmt *statement, int index, const QVariant &value)
{
    const QByteArray bytes = value.toByteArray();
    switch (value.typeId()) {
    case QMetaType::QString:
        return sqlite3_bind_text64(statement, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    case QMetaType::QByteArray:
        return sqlite3_bind_blob64(statement, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
    case QMetaType::Double:
        return sqlite3_bind_double(statement, index, value.toDouble());
    default:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    }
}

QVariant valueAt(sqlite3_stmt *statement, int column)
{
    // The pointer is fetched before the length, the order SQLite recommends. Passing the length
    // keeps zero bytes inside a value.
    const auto bytes = [&] {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(statement, column));
        return QByteArray(data, sqlite3_column_bytes(statement, column));
    };
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_TEXT:
        return QString::fromUtf8(bytes());
    case SQLITE_BLOB:
        return bytes();
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_INTEGER:
        return sqlite3_column_int64(statement, column);
    default:
        return {};
    }
}

QVariantList currentRow(sqlite3_stmt *statement)
{
    QVariantList row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column)
        row << valueAt(statement, column);
    return row;
}

} // namespace

Database::Database(const QString &path, Mode mode) : m_connection(nullptr, sqlite3_close)
{
    sqlite3 *connection = nullptr;
    const int flags = mode == Mode::Read ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    const int result = sqlite3_open_v2(QFile::encodeName(path).constData(), &connection, flags, nullptr);
    // SQLite can hand out a connection even when opening fails, so it is owned before the result
    // is examined. The reset below then closes it, and a null connection makes `run` fail.
    m_connection.reset(connection);
    if (result == SQLITE_OK) {
        sqlite3_busy_timeout(connection, busyTimeoutMs);
    } else {
        m_lastError = sqlite3_errstr(result);
        m_lastResult = result;
        m_connection.reset();
    }
}

bool Database::run(const QString &statement, const QVariantList &arguments, const RowHandler &handleRow)
{
    if (!m_connection)
        return false;

    sqlite3_stmt *prepared = nullptr;
    int result = sqlite3_prepare_v2(m_connection.get(), qUtf8Printable(statement), -1, &prepared, nullptr);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> owner(prepared, sqlite3_finalize);

    for (int i = 0; i < arguments.size() && result == SQLITE_OK; ++i)
        result = bind(prepared, i + 1, arguments[i]);
    // With two rows the result goes from OK through ROW and ROW to DONE. Rows met before an error
    // have already reached the handler.
    while (result == SQLITE_OK || result == SQLITE_ROW) {
        result = sqlite3_step(prepared);
        if (result == SQLITE_ROW && handleRow)
            handleRow(currentRow(prepared));
    }
    if (result != SQLITE_DONE) {
        m_lastError = sqlite3_errmsg(m_connection.get());
        m_lastResult = result;
    }
    return result == SQLITE_DONE;
}

bool Database::transaction(const std::function<bool()> &work)
{
    // SQLite refuses a `BEGIN` inside an open transaction, so `work` must not start another one.
    if (!run("BEGIN"))
        return false;
    if (work() && run("COMMIT"))
        return true;
    // Bypasses `run`, so that a failing rollback cannot replace the error that caused it. A failed
    // `COMMIT` ends here too.
    sqlite3_exec(m_connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool Database::foundDamage() const
{
    // The low byte is the primary code: the extended code 267 gives 11, which is `SQLITE_CORRUPT`.
    const int primary = m_lastResult & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

qint64 Database::lastInsertedRow() const
{
    return sqlite3_last_insert_rowid(m_connection.get());
}
