#pragma once

#include <QStringList>
#include <QUrl>

#include <optional>

namespace QNUtil {

/// The desktop entry of an installed application, for `InstalledApplications::launch`.
std::optional<QUrl> applicationURL(const QString &bundleIdentifier);

/// The maker's media player: the standard edition before the pro edition.
std::optional<QUrl> installedPlayerURL();

/// Whether the type that the extension stands for is, or derives from, one of the MIME types. "video/*" is a family.
bool fileConforms(const QUrl &url, const QStringList &toType);
QStringList audiovisualContent();

bool isDarkMode();
QString realDownloadsPath();

} // namespace QNUtil
