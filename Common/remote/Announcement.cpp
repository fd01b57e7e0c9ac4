/*
 * Fetches the announcement file, picks the message for one application and language, and shows it
 * in an alert. `fetchAnnouncement` passes the reply to `Announcement::find`, which answers with
 * nothing unless the message is complete, and only a found one reaches `showAlert`. Malformed
 * input needs no error path, because Qt's JSON values read as empty when a member is missing or
 * has another type.
 */
#include "Common/remote/Announcement.h"

#include "platform/Localization.h"
#include "platform/Maker.h"
#include "platform/web/Fetch.h"
#include "platform/web/Json.h"
#include "platform/web/WebAddress.h"
#include "platform/widgets/Alert.h"
#include "platform/widgets/Labels.h"
#include "platform/widgets/Sheet.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QKeyEvent>
#include <QPushButton>

namespace {

constexpr std::chrono::seconds timeOut{5};

/// Empty when the list is malformed or has nothing for the group.
QJsonObject messageFor(const QJsonArray &languages, const QString &group)
{
    // A single element that is not an object rejects the whole list, even if the wanted group is
    // in another one.
    if (!std::all_of(languages.begin(), languages.end(), [](const QJsonValue &element) { return element.isObject(); }))
        return {};
    // The first element with the group wins. In a list of {"en": …} and {"zh": …}, "zh" gives the
    // second one's value.
    for (const auto &element : languages) {
        if (const QJsonObject translation = element.toObject(); translation.contains(group))
            return translation[group].toObject();
    }
    return {};
}

/// Makes Escape close an alert, which would otherwise press its only button.
class EscapeDismisses : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *alert, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !static_cast<QKeyEvent *>(event)->matches(QKeySequence::Cancel))
            return false;
        // Rejecting the dialog closes it without a click on the button, so the address is not
        // opened. The cast needs a QDialog, so install this filter on nothing else.
        static_cast<QDialog *>(alert)->reject();
        return true;
    }
};

void showAlert(const Announcement &announcement)
{
    QMessageBox *alert = makeAlert(QMessageBox::Information, announcement.title, announcement.content);
    // The alert is the filter's parent and deletes it.
    alert->installEventFilter(new EscapeDismisses(alert));

    QPushButton *button = alert->addButton(plainButtonTitle(announcement.buttonTitle), QMessageBox::AcceptRole);
    alert->setDefaultButton(button);
    // The address is copied, since `announcement` may be gone by the time of the click.
    QObject::connect(button, &QPushButton::clicked, [url = QUrl(announcement.url)] { openWebAddress(url); });

    QObject::connect(qApp, &QCoreApplication::aboutToQuit, alert, &QObject::deleteLater);
    presentSheet(alert, nullptr);
}

} // namespace

std::optional<Announcement> Announcement::find(const QByteArray &file, const QString &applicationKey,
                                               const QLocale &locale)
{
    const QJsonValue application = jsonObject(file).value_or(QJsonObject()).value(applicationKey);
    // Chinese of any region reads "zh"; every other language, such as German, reads "en".
    const QJsonObject message =
        messageFor(application["language"].toArray(), locale.language() == QLocale::Chinese ? "zh" : "en");
    // One member of another type rejects the message, even a member that is not used below. An
    // empty message passes here and fails the check for text.
    if (!std::all_of(message.begin(), message.end(), [](const QJsonValue &member) { return member.isString(); }))
        return std::nullopt;

    const Announcement found{message["title"].toString(), message["content"].toString(), message["url"].toString(),
                             message["buttonTitle"].toString()};
    // A title or a content is enough, but the address and the button title are both required.
    const bool hasText = !found.title.isEmpty() || !found.content.isEmpty();
    return hasText && !found.url.isEmpty() && !found.buttonTitle.isEmpty() ? std::optional(found) : std::nullopt;
}

void QNUtil::fetchAnnouncement(const QString &applicationKey)
{
    fetch({Maker::address(Maker::announcement), timeOut}, qApp, [applicationKey](const FetchReply &reply) {
        if (const auto announcement = Announcement::find(reply.body, applicationKey, QLocale::system()))
            showAlert(*announcement);
    });
}
