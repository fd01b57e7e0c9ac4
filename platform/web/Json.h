#pragma once

#include <QJsonObject>

#include <optional>

/// None unless the text is JSON with an object at the top.
std::optional<QJsonObject> jsonObject(const QByteArray &text);

/// None unless the value is an array of nothing but strings.
std::optional<QStringList> jsonStrings(const QJsonValue &value);
