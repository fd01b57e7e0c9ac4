#pragma once

#include <QList>
#include <QUrl>

#include <optional>

enum class WormMessageAction { extract = 0, archive = 1, preview = 2 };

/// An unknown number means `extract`.
WormMessageAction wormMessageAction(qint64 rawValue);

/// What the user chose in the file manager's menu, and for which files.
struct WormMessage
{
    WormMessageAction action;
    QList<QUrl> selectedUrls;

    /// A keyed archive in the form of a binary property list.
    QByteArray encode() const;

    /// None for anything but an archived message with a list of URLs.
    static std::optional<WormMessage> decode(const QByteArray &archive);

    bool operator==(const WormMessage &) const = default;
};
