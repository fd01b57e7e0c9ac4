#pragma once

#include <QStringList>

/// The lower-case extensions by which the archive browser sorts entries into kinds.
namespace FileTypeExtensions {

const QStringList &imageExtensions();
/// Also holds the less common audio formats.
const QStringList &videoExtensions();
const QStringList &audioExtensions();
const QStringList &documentExtensions();

} // namespace FileTypeExtensions

/// By the name alone, in any case.
namespace FileTypeChecking {

bool isImageFile(const QString &path);
bool isVideoFile(const QString &path);
bool isAudioFile(const QString &path);
bool isDocumentFile(const QString &path);

} // namespace FileTypeChecking
