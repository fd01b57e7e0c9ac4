#pragma once

#include <QDateTime>
#include <QString>

/// A copy of one stored password. Changing it changes nothing in the store.
struct StoredPassword
{
    /// Identifies the object, saved or not, for this run.
    qint64 objectID = 0;
    QString password;
};

/// A password worth trying on any encrypted archive.
using PassowrdNote = StoredPassword;

/// A password that was used for a compression.
using CompressPassword = StoredPassword;

/// The password that opened one archive, which is known by its name and size.
struct PasswordItem : StoredPassword
{
    QString fileName;
    QString type;
    qint64 size = 0;
    QString md5;
    QDateTime lastUpdateDate;
};
