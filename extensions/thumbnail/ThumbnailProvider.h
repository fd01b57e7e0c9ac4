#pragma once

class QString;

/// Every archive gets the same picture, so the archive is never opened. Needs no display and no QGuiApplication.
namespace ThumbnailProvider {

/// Writes the archive icon as a PNG whose sides have this many pixels. False when there is no thumbnail, and the file
/// manager should keep its own icon.
bool provideThumbnailForFileRequest(int size, const QString &outputPath);

} // namespace ThumbnailProvider
