#pragma once

#include "Common/basics/QNError.h"

#include <QUrl>

#include <functional>

class QWidget;

/// Closing the sheet counts as its harmless button: Cancel where there is one, else OK.
enum class AlertResponse { firstButton = 1000, secondButton = 1001 };
using AlertCompletion = std::function<void(AlertResponse)>;

// Both show a sheet on the window that holds the widget and return at once; without one they do nothing.

/// OK and Contact Us. Unless a completion takes the response, Contact Us writes to support with the attachment.
/// With neither an attachment nor a completion nothing is shown.
void showErrorAlert(QNError error, QWidget *window, const QUrl &attachment, const AlertCompletion &completion = {});

/// OK, and Cancel if asked for.
void showErrorConfirmAlert(QNError error, QWidget *window, bool showCancel, const AlertCompletion &completion = {});
