#pragma once

#include <QObject>
#include <QUrl>

struct PromotionContent;

/// Shows the maker's current promotion, once per user, unless the promoted application is installed.
class StartupPromotionManager : public QObject
{
public:
    static StartupPromotionManager &shared();

    /// The promotion file for the first of the system's languages.
    static QUrl remoteUrl(const QStringList &preferredLanguages);

    /// Returns at once. A promotion that cannot be shown for any reason is tried again at the next call.
    void checkPromotion();

private:
    using QObject::QObject;

    void fetchIcon(const PromotionContent &content);
};
