#pragma once

#include <QStringList>

class QJsonObject;

/// What the maker can tune without a new release. The fields are named as in the configuration file.
struct QNServerData
{
    /// The built-in defaults.
    QNServerData();

    /// Takes each member that has the right type, and keeps the other fields as they are.
    void update(const QJsonObject &configuration);

    bool enable_iphone_zip_ad = false;
    QStringList web_ad_list;
    int rating_interval = 3;
};

/// The remote configuration. Main thread only.
class ServerConfigHelper
{
public:
    static ServerConfigHelper &shared();

    /// Returns at once. A reply that is a JSON object goes into `serverInfo` and is announced with ServerConfigLoaded.
    void requestServerConfig();

    QNServerData serverInfo;

private:
    ServerConfigHelper() = default;
};

/// Goes back to the built-in configuration, so that each test starts afresh.
void forgetServerConfiguration();
