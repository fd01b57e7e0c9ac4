#pragma once

#include <functional>

class QUrl;

namespace QNSendEmail {

/// Opens a message to the support team with the file and the log attached; without a file it does nothing.
/// `failed` runs when no mail program could be opened.
void sendSupportEmail(const QUrl &attachment, std::function<void()> failed);

} // namespace QNSendEmail
