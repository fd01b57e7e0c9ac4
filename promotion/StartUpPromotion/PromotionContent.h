#pragma once

#include <QStringList>

#include <optional>

/// A start-up promotion. The fields are named as in the promotion file.
struct PromotionContent
{
    /// None unless the file is well-formed, complete and switched on.
    static std::optional<PromotionContent> decode(const QByteArray &file);

    QString promotion_id;
    QString title;
    QString description;
    QString icon;
    QString btn_text;
    QString bundle_url;
    /// The promoted application and its editions.
    QStringList bundle_id_list;
};
