/*
 * Turns the bytes of a promotion file into a PromotionContent, with one table saying which key
 * fills which field.
 */
#include "promotion/StartUpPromotion/PromotionContent.h"

#include "platform/web/Json.h"

namespace {

struct TextField
{
    const char *key;
    QString PromotionContent::*field;
    bool isNeeded;
};

constexpr TextField textFields[] = {
    {"promotion_id", &PromotionContent::promotion_id, true}, {"title", &PromotionContent::title, false},
    {"description", &PromotionContent::description, false},  {"icon", &PromotionContent::icon, true},
    {"btn_text", &PromotionContent::btn_text, false},        {"bundle_url", &PromotionContent::bundle_url, true},
};

} // namespace

std::optional<PromotionContent> PromotionContent::decode(const QByteArray &file)
{
    // Where no object can be read, an empty one stands in: its missing "enable" counts as false,
    // and the result is none.
    const QJsonObject record = jsonObject(file).value_or(QJsonObject());
    const std::optional<QStringList> identifiers = jsonStrings(record["bundle_id_list"]);
    if (!record["enable"].toBool() || !identifiers)
        return std::nullopt;

    PromotionContent content{.bundle_id_list = *identifiers};
    for (const auto &[key, field, isNeeded] : textFields) {
        const QJsonValue value = record[key];
        const bool isAbsent = value.isUndefined() || value.isNull();
        // A missing or null value is refused only if the field is needed; a value of another type
        // is refused in either case. So a null title becomes an empty string, but the number 5 as
        // a title rejects the file.
        if (isAbsent ? isNeeded : !value.isString())
            return std::nullopt;
        content.*field = value.toString();
    }
    return content;
}
