#pragma once

#include <QLocale>

#include <optional>

/// A message from the maker, shown at every start for as long as it stays in the announcement file.
struct Announcement
{
    /// The file's message for this application and the locale's language group, if there is a complete one.
    static std::optional<Announcement> find(const QByteArray &file, const QString &applicationKey,
                                            const QLocale &locale);

    QString title;
    QString content;
    QString url;
    QString buttonTitle;
};

namespace QNUtil {

/// Returns at once, and shows an alert later if there is an announcement.
void fetchAnnouncement(const QString &applicationKey);

} // namespace QNUtil
