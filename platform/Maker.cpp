/*
 * Looks up named texts in a JSON resource that is read once, at the first lookup; a missing file,
 * name or string value gives an empty text.
 */
#include "platform/Maker.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

QString Maker::text(const char *name)
{
    static const QJsonObject values = [] {
        QFile file(":/data/maker.json");
        return file.open(QFile::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    }();
    return values.value(name).toString();
}

QUrl Maker::address(const char *name)
{
    QUrl url(text(name));
    // The host is compared as written, so "localhost" changes nothing.
    if (const QUrl server(qEnvironmentVariable("VELMO_MAKER_SERVER")); server.host() == "127.0.0.1") {
        url.setScheme(server.scheme());
        url.setAuthority(server.authority());
    }
    return url;
}
