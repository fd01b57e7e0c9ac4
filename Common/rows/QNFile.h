#pragma once

#include "Common/rows/QNFileActionStatus.h"
#include "platform/FileObject.h"

#include <QIcon>
#include <QStringList>

/// What the list shows for an archive that is still being written.
struct TmpArchiveFileObject
{
    explicit TmpArchiveFileObject(const QString &path);

    QIcon icon;
    QString name;
    QString path;
    QString type;
    QString size;

    bool operator==(const TmpArchiveFileObject &other) const { return path == other.path; }
};

/// One row of the file list. Jobs work on copies of their own.
struct QNFile
{
    QNFileActionStatus actionStatus = QNFileActionStatus::new_;
    /// For an archive being written, the first item that goes into it.
    FileObject fileObject;
    /// Only on the row of an archive being written.
    std::optional<TmpArchiveFileObject> tmpArchiveObject;
    double progress = 0;
    std::optional<QString> resultPath;
    /// After an incomplete extraction, the paths in the archive of the entries that the result lacks.
    QStringList leftOut;
    /// And whether the archive ended before its last entries, which nothing names.
    bool isCutShort = false;
    std::optional<QString> secondaryProgressText;
    bool isPartOfVolume = false;

    /// Main thread only. Empty, like the description, once the file is gone.
    QIcon effectiveIcon() const;
    QString localizedTypeDescription() const;

    /// Whether both stand for the same thing, whatever their state; this is how a job finds its row.
    bool operator==(const QNFile &other) const;
};

QStringList pathsOf(const QList<QNFile> &rows);

namespace QNUtil {

/// Where a new archive of these rows is proposed: the folder from the settings, else the one they have in common.
QString compressionTargetFolder(const QList<QNFile> &rows);

} // namespace QNUtil
