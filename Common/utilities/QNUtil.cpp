/*
 * Small queries about installed applications, file types, appearance and the download folder, each
 * answered afresh without stored state.
 */
#include "Common/utilities/QNUtil.h"

#include "platform/InstalledApplications.h"
#include "platform/Maker.h"
#include "platform/widgets/Appearance.h"

#include <QMimeDatabase>
#include <QStandardPaths>

std::optional<QUrl> QNUtil::applicationURL(const QString &bundleIdentifier)
{
    return InstalledApplications::find(bundleIdentifier);
}

std::optional<QUrl> QNUtil::installedPlayerURL()
{
    const std::optional<QUrl> standard = applicationURL(Maker::text(Maker::playerIdentifier));
    return standard ? standard : applicationURL(Maker::text(Maker::proPlayerIdentifier));
}

bool QNUtil::fileConforms(const QUrl &url, const QStringList &toType)
{
    // Only the name is looked at, so the file need not exist. An extension that is not known gives
    // the default type, which conforms to nothing here.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(url.fileName(), QMimeDatabase::MatchExtension);
    if (type.isDefault())
        return false;
    return std::ranges::any_of(type.allAncestors() << type.name(), [&](const QString &name) {
        return toType.contains(name) || toType.contains(name.section('/', 0, 0) + "/*");
    });
}

QStringList QNUtil::audiovisualContent()
{
    return {"audio/*",
            "video/*",
            "application/mxf",
            "application/ogg",
            "application/vnd.ms-asf",
            "application/vnd.rn-realmedia"};
}

bool QNUtil::isDarkMode()
{
    return Appearance::shared().isDark();
}

QString QNUtil::realDownloadsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}
