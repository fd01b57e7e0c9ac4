#pragma once

#include <type_traits>
#include <variant>

/// A stored value's key, type and default. `T` is bool, int, QString, QStringList or QJsonObject; the last three
/// default to empty.
template <typename T>
struct Setting
{
    const char *key;
    std::conditional_t<std::is_arithmetic_v<T>, T, std::monostate> defaultValue{};
};
