/*
 * Parses replies strictly, giving none instead of a partial or converted result. Valid JSON with
 * an array at the top also gives none, but without the log message.
 */
#include "platform/web/Json.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

std::optional<QJsonObject> jsonObject(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (document.isNull())
        qDebug() << "The reply is not JSON:" << error.errorString();
    return document.isObject() ? std::optional(document.object()) : std::nullopt;
}

std::optional<QStringList> jsonStrings(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList strings;
    for (const auto &element : value.toArray()) {
        // A single other element rejects the whole array, while an empty array gives an empty
        // list.
        if (!element.isString())
            return std::nullopt;
        strings << element.toString();
    }
    return strings;
}
