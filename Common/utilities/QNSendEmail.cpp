/*
 * Fills in a support message with localized texts and hands it to the mail composer, along with
 * the callback for failure. The log file goes along as the second attachment.
 */
#include "Common/utilities/QNSendEmail.h"

#include "platform/Email.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Maker.h"

void QNSendEmail::sendSupportEmail(const QUrl &attachment, std::function<void()> failed)
{
    if (attachment.isEmpty())
        return;
    composeEmail({.recipient = Maker::text(Maker::supportEmail),
                  .subject = localized("Error.Extract.SupportEmail.Subject"_key),
                  .body = localized("Error.Extract.SupportEmail.Body"_key),
                  .attachments = {attachment.toLocalFile(), Log::logFilePath()}},
                 std::move(failed));
}
