/*
 * Turns the end of a job into a desktop notification. The four `show` functions choose a category
 * and texts and go through `showResult`, which checks the setting and then calls
 * `postNotification`. That adds the category's buttons and either delivers at once or leaves a
 * timer waiting, named after the category so that `removeNotifications` can find it. Pressing a
 * button runs a closure made by `buttonsFor`, which may ask for the main window and reveal the
 * path.
 */
#include "Common/notifications/NotificationsManager.h"

#include "Common/settings/QNDefaults.h"
#include "Common/shared/GlobalVariables.h"
#include "platform/Localization.h"
#include "platform/widgets/Workspace.h"

#include <QTimer>

namespace {

using Option = QNUserNotificationActionOption;

constexpr const char *archiveCategory = "kArchiveCategory";
constexpr const char *extractCategory = "kExtractCategory";
constexpr const char *revealArchive = "ArchiveIdentifier";
constexpr const char *revealExtracted = "ExtractIdentifier";

// Position ties the lists together: index 0 is the close button, index 1 the one that shows the
// result. An entry added to one list must be added to all three.
QNUserNotificationCategory resultCategory(const QString &identifier, const QString &revealAction)
{
    return {
        identifier,
        {"CloseIdentifier", revealAction},
        {localized("QNNotificationContent.action.close"_key), localized("QNNotificationContent.action.viewResult"_key)},
        {Option::close, Option::bringToForground}};
}

// The setting is checked only here, so a direct call to `postNotification` ignores it. The content
// carries no date, so it is delivered at once.
void showResult(const QString &category, TextKey title, TextKey body, const QString &path)
{
    if (!QNDefaults::value(Settings::sendNotification))
        return;
    NotificationsManager::removeNotifications(category);
    NotificationsManager::postNotification(category, {localized(title), localized(body)}, path);
}

} // namespace

NotificationsManager &NotificationsManager::shared()
{
    // Never destroyed, so the pointers to it held by timers and button closures stay valid.
    static auto &manager = *new NotificationsManager;
    return manager;
}

void NotificationsManager::showArchiveSuccessNotification(const QString &path)
{
    showResult(archiveCategory, "QNNotificationContent.showArchiveSuccessNotification.title"_key,
               "QNNotificationContent.showArchiveSuccessNotification.body"_key, path);
}

// Shares its category with the success message, so it gets the same buttons and its second one
// reveals this path.
void NotificationsManager::showArchiveFailedNotification(const QString &path)
{
    showResult(archiveCategory, "QNNotificationContent.showArchiveFailedNotification.title"_key,
               "QNNotificationContent.showArchiveFailedNotification.body"_key, path);
}

void NotificationsManager::showExtractSuccessNotification(const QString &path)
{
    showResult(extractCategory, "QNNotificationContent.showExtractSuccessNotification.title"_key,
               "QNNotificationContent.showExtractSuccessNotification.body"_key, path);
}

void NotificationsManager::showExtractFailedNotification(const QString &path)
{
    showResult(extractCategory, "QNNotificationContent.showExtractFailedNotification.title"_key,
               "QNNotificationContent.showExtractFailedNotification.body"_key, path);
}

void NotificationsManager::postNotification(const QString &category, const QNNotificationContent &content,
                                            const QString &path)
{
    NotificationsManager &manager = shared();
    UserNotification notification{GlobalVariables::MainAppIdentifier, content.title, content.body, content.soundName};
    // A category that is not known still posts, only without buttons.
    if (const QNUserNotificationCategory *known = categoryNamed(category))
        notification.buttons = manager.buttonsFor(*known, path);
    if (!content.fireDate.isValid()) {
        manager.deliver(notification);
        return;
    }

    // Being a child of the manager is what lets `removeNotifications` find the timer by its name.
    auto *timer = new QTimer(&manager);
    timer->setObjectName(category);
    timer->setSingleShot(true);
    timer->callOnTimeout(&manager, [&manager, timer, notification] {
        // Deletion is put off because the timer is still emitting the signal that runs this
        // closure.
        timer->deleteLater();
        manager.deliver(notification);
    });
    // A date already past gives 0 and fires on the next turn of the event loop. The upper bound
    // keeps the conversion to int from overflowing, which limits the wait to about 24.8 days.
    timer->start(int(std::clamp<qint64>(QDateTime::currentDateTime().msecsTo(content.fireDate), 0, INT_MAX)));
}

void NotificationsManager::removeNotifications(const QString &id)
{
    // Deleting a timer also discards its closure, and with it the notification it held.
    qDeleteAll(shared().findChildren<QTimer *>(id));
}

const QNUserNotificationCategory *NotificationsManager::categoryNamed(const QString &identifier)
{
    // Static, so the returned pointer stays valid until the program ends.
    static const QNUserNotificationCategory categories[] = {resultCategory(archiveCategory, revealArchive),
                                                            resultCategory(extractCategory, revealExtracted)};
    const auto *found = std::ranges::find(categories, identifier, &QNUserNotificationCategory::categoryIdentifier);
    return found == std::end(categories) ? nullptr : found;
}

void NotificationsManager::deliver(const UserNotification &notification)
{
    if (!m_service)
        m_service = std::make_unique<UserNotifications>();
    m_service->deliver(notification);
}

QList<UserNotification::Button> NotificationsManager::buttonsFor(const QNUserNotificationCategory &category,
                                                                 const QString &path)
{
    QList<UserNotification::Button> buttons;
    for (const QString &title : category.actionTitles) {
        // One button is appended in each pass, so the count so far is this title's position in the
        // other lists.
        const qsizetype index = buttons.size();
        // The closure copies the path, identifier and option, as it runs long after this function
        // has returned.
        const auto act = [this, path, action = category.actionIdentifiers[index],
                          option = category.actionOptions[index]] {
            if (option == Option::bringToForground)
                emit openMainWindow();
            // The close button meets neither condition and does nothing here. With an empty path,
            // the result button only asks for the main window.
            if (!path.isEmpty() && (action == revealArchive || action == revealExtracted))
                Workspace::reveal(path);
        };
        buttons.append({title, act});
    }
    return buttons;
}
