#pragma once

#include <QUrl>

/// The maker's addresses and ids, all kept in resources/data/maker.json.
namespace Maker {

/// While VELMO_MAKER_SERVER names a server on 127.0.0.1, as "http://127.0.0.1:8080", every address leads there and
/// keeps its path and query.
QUrl address(const char *name);
QString text(const char *name);

// Addresses
inline constexpr const char *supportPage = "supportPage";
inline constexpr const char *chineseSupportPage = "chineseSupportPage";
inline constexpr const char *remoteConfiguration = "remoteConfiguration";
inline constexpr const char *announcement = "announcement";
inline constexpr const char *promotionServer = "promotionServer";
inline constexpr const char *recommendationPage = "recommendationPage";
inline constexpr const char *playerRecommendationPage = "playerRecommendationPage";
inline constexpr const char *reviewPage = "reviewPage";
inline constexpr const char *playerStorePageFromView = "playerStorePageFromView";
inline constexpr const char *playerStorePageFromBanner = "playerStorePageFromBanner";
inline constexpr const char *phoneApplicationPage = "phoneApplicationPage";
inline constexpr const char *filingRegistry = "filingRegistry";

// Texts
inline constexpr const char *supportEmail = "supportEmail";
inline constexpr const char *playerIdentifier = "playerIdentifier";
inline constexpr const char *proPlayerIdentifier = "proPlayerIdentifier";
inline constexpr const char *usageSecret = "usageSecret";

} // namespace Maker
