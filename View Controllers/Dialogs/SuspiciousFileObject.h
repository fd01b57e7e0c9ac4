#pragma once

#include "platform/FileObject.h"

enum class SuspiciousRiskLevel { low, high };
enum class SuspiciousRiskType { webLink, executableBinary };

/// An extracted file that may be dangerous.
struct SuspiciousFileObject
{
    SuspiciousRiskLevel riskLevel = SuspiciousRiskLevel::low;
    SuspiciousRiskType suspiciousType = SuspiciousRiskType::webLink;
    /// Relative to the extracted folder.
    QString archivePath;
    FileObject fileObject;
};

/// Rates the files at these paths below the folder; those that are gone are left out.
QList<SuspiciousFileObject> suspiciousFileObjects(const QStringList &relativePaths, const QString &folderPath);

/// Removes them for good. Whatever could only be reached through a link stays, as does the target of a listed link.
void removeSuspiciousFiles(const QList<SuspiciousFileObject> &files, const QString &folderPath);
