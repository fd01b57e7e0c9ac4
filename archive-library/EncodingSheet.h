#pragma once

#include "archive-library/EncodingOffers.h"

#include <functional>

class QDialog;

/// Asks the user which offer reads right, and blocks the calling worker meanwhile. Returns the offer's
/// `encodingValue`; UTF-8 when the sheet is cancelled.
QString askForEncodingInSheet(const QList<QNEncodingModel> &offers, qsizetype preselected);

/// The same for a caller that knows where the sheet belongs. `present` takes it over, on the main thread.
QString askForEncoding(const QList<QNEncodingModel> &offers, qsizetype preselected,
                       const std::function<void(QDialog *sheet)> &present);
