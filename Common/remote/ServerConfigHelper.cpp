/*
 * Keeps settings that a remote JSON file can override, starting from built-in defaults.
 * `requestServerConfig` fetches the file, `update` merges it into `serverInfo`, and the signal
 * goes out after that, so listeners already see the new values.
 */
#include "Common/remote/ServerConfigHelper.h"

#include "Common/notifications/NotificationCenter.h"
#include "platform/Maker.h"
#include "platform/web/Fetch.h"
#include "platform/web/Json.h"

#include <QCoreApplication>

#include <climits>
#include <cmath>

namespace {

constexpr std::chrono::seconds timeOut{15};

/// A whole number too large for a setting becomes the largest that fits.
std::optional<int> wholeNumber(const QJsonValue &value)
{
    const double number = value.toDouble();
    if (!value.isDouble() || number != std::trunc(number))
        return std::nullopt;
    // Clamped before the cast, as converting a double outside the range of int is undefined: 1e12
    // becomes INT_MAX.
    return int(std::clamp<double>(number, INT_MIN, INT_MAX));
}

} // namespace

QNServerData::QNServerData() : web_ad_list{Maker::address(Maker::playerRecommendationPage).toString()} {}

void QNServerData::update(const QJsonObject &configuration)
{
    // The current value serves as the fallback, so a missing or mistyped member changes nothing.
    enable_iphone_zip_ad = configuration["enable_iphone_zip_ad"].toBool(enable_iphone_zip_ad);
    web_ad_list = jsonStrings(configuration["web_ad_list"]).value_or(web_ad_list);
    rating_interval = wholeNumber(configuration["rating_interval"]).value_or(rating_interval);
}

ServerConfigHelper &ServerConfigHelper::shared()
{
    static ServerConfigHelper helper;
    return helper;
}

void forgetServerConfiguration()
{
    ServerConfigHelper::shared().serverInfo = {};
}

void ServerConfigHelper::requestServerConfig()
{
    fetch({Maker::address(Maker::remoteConfiguration), timeOut}, qApp, [this](const FetchReply &reply) {
        if (const std::optional<QJsonObject> configuration = jsonObject(reply.body)) {
            serverInfo.update(*configuration);
            emit NotificationCenter::shared().ServerConfigLoaded();
        }
    });
}
