#pragma once

#include "archive-library/EncodingOffers.h"

/// Asks the user which offer reads right, and blocks the calling worker meanwhile. Returns the offer's
/// `encodingValue`; UTF-8 when the sheet is cancelled.
QString askForEncodingInSheet(const QList<QNEncodingModel> &offers, qsizetype preselected);
