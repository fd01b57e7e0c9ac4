#pragma once

#include "Common/utilities/ErrorSheets.h"
#include "View Controllers/Dialogs/QNPasswordAlert.h"
#include "platform/MainThread.h"

#include <QPointer>

class QNLABaseWrapper;
class QNLAPreviewWrapper;
class QNLAWrapper;
struct QNFile;

// The first two are called on a worker of the archive library, which waits for the user. The worker is released
// without a password when the presenter is gone, or goes, and when the program quits.

/// The typed password. Nothing after Cancel, and when the user chose the password notes, which marks the wrapper.
std::optional<QString> promptForArchivePassword(const QNFile &file, QNLAWrapper &wrapper,
                                                const QPointer<QWidget> &presenter);

/// The password from the alert. After Cancel it is empty, and the wrapper's extractions are stopped.
QString askWithPasswordAlert(const QString &fileName, qint64 fileSize, QNLAPreviewWrapper &wrapper,
                             const QPointer<QWidget> &presenter);

/// Has the wrapper ask about the encoding of names in the presenter's window, whichever window is active by then.
void askForEncodingOver(QWidget *presenter, QNLABaseWrapper &wrapper);

/// Hands the response of the continue-after-error sheet to the waiting worker.
void continueAlertResponseHandler(AlertResponse response, const Answer<bool> &answer);
