#pragma once

#include <QVariantList>

#include <functional>
#include <memory>

struct sqlite3;

/// A connection to an SQLite file. Values are null, integers, doubles, `QString` for text and `QByteArray` for blobs.
class Database
{
public:
    enum class Mode { Read, ReadAndWrite };
    using RowHandler = std::function<void(const QVariantList &row)>;

    /// Never creates the file. When it cannot be opened, every statement fails.
    Database(const QString &path, Mode mode);

    /// Runs one statement, and tells whether it ran to its end.
    bool run(const QString &statement, const QVariantList &arguments = {}, const RowHandler &handleRow = {});

    /// Keeps all that `work` wrote if it returns true, and none of it otherwise.
    bool transaction(const std::function<bool()> &work);

    qint64 lastInsertedRow() const;
    QString lastError() const { return m_lastError; }
    /// Whether the last failure came from the file's content: it is not a database, or a damaged one.
    bool foundDamage() const;

private:
    std::unique_ptr<sqlite3, int (*)(sqlite3 *)> m_connection;
    QString m_lastError;
    int m_lastResult = 0;
};
