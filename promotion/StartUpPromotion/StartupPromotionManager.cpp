/*
 * Looks for a promotion in a chain of steps: fetch the file, decode it, check that it is due,
 * fetch the icon, decode that in the background, show the window. A step that fails ends the chain
 * without a message. The history is written only once the window is up, so an earlier failure
 * leaves the promotion due.
 */
#include "promotion/StartUpPromotion/StartupPromotionManager.h"

#include "Common/settings/QNDefaults.h"
#include "Common/utilities/QNUtil.h"
#include "platform/Background.h"
#include "platform/Localization.h"
#include "platform/Maker.h"
#include "platform/web/Fetch.h"
#include "promotion/StartUpPromotion/PromotionContent.h"
#include "promotion/StartUpPromotion/StartUpPromotionWindowController.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>

namespace {

constexpr qsizetype maximumIconBytes = 4 * 1024 * 1024;
constexpr int maximumIconSide = 2048;

// A single installed edition is enough to hold the promotion back: with two identifiers listed and
// only the second installed, it is not due. An empty list holds nothing back.
bool isDue(const PromotionContent &content)
{
    const auto isInstalled = [](const QString &identifier) { return QNUtil::applicationURL(identifier).has_value(); };
    return !QNDefaults::value(Settings::promotionHistory).contains(content.promotion_id) &&
           std::ranges::none_of(content.bundle_id_list, isInstalled);
}

/// Only the web's bitmap formats: an SVG could draw in local files. Null when it is damaged or too large.
QImage decodeIcon(QByteArray bytes)
{
    for (const char *format : {"png", "jpeg", "gif", "webp"}) {
        // Each format gets a fresh buffer, so that it reads from the first byte.
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer, format);
        // Otherwise the reader could go by the content and choose a format that is not in the
        // list.
        reader.setAutoDetectImageFormat(false);
        if (!reader.canRead())
            continue;
        // The size is checked before the pixels are decoded, so an image of 3000 by 10 is refused
        // without reading it in full. An image that does not tell its size is refused too.
        const QSize size = reader.size();
        return size.isValid() && std::max(size.width(), size.height()) <= maximumIconSide ? reader.read() : QImage();
    }
    return {};
}

void showAndRecord(const PromotionContent &content, const QImage &icon)
{
    auto *window = new StartUpPromotionWindowController(content, icon);
    // The window has no parent to own it. It is deleted when it closes, or through aboutToQuit if
    // it is still open when the application ends.
    window->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, &QObject::deleteLater);
    window->show();
    window->raise();
    window->activateWindow();
    QNDefaults::set(Settings::promotionHistory, QNDefaults::value(Settings::promotionHistory) << content.promotion_id);
}

} // namespace

StartupPromotionManager &StartupPromotionManager::shared()
{
    // The application object owns the manager, so it has to exist before the first call.
    static auto *manager = new StartupPromotionManager(qApp);
    return *manager;
}

QUrl StartupPromotionManager::remoteUrl(const QStringList &preferredLanguages)
{
    // By the language's script, which the locale implies: Chinese is named zh_TW or zh_CN here, seldom with a script,
    // and looking for "Hant" in the name would give nearly every Chinese reader the English promotion.
    const QString language = Localization::bestLanguage(preferredLanguages.mid(0, 1));
    // For the language "fr" the file is promotion-fr.json.
    return Maker::address(Maker::promotionServer).toString() + "promotion-" + language + ".json";
}

void StartupPromotionManager::checkPromotion()
{
    fetch({remoteUrl(QLocale::system().uiLanguages())}, this, [this](const FetchReply &reply) {
        if (reply.hasErrorStatus)
            return;
        // Asked before the icon is fetched, which spares a download for a promotion that would not
        // be shown.
        if (const auto content = PromotionContent::decode(reply.body); content && isDue(*content))
            fetchIcon(*content);
    });
}

void StartupPromotionManager::fetchIcon(const PromotionContent &content)
{
    // The reply comes after this method has returned and the caller's content is gone, so the
    // lambda keeps a copy.
    fetch({.url = content.icon, .maximumBytes = maximumIconBytes}, this, [this, content](const FetchReply &reply) {
        if (reply.hasErrorStatus)
            return;
        runInBackground(
            this, [bytes = reply.body] { return decodeIcon(bytes); },
            [content](const QImage &icon) {
                if (!icon.isNull())
                    showAndRecord(content, icon);
            });
    });
}
