#pragma once

#include <QString>

#include <optional>

enum class QNFileActionStatus {
    new_,    ///< An item that is not an archive, as added.
    pending, ///< Queued, not started.
    extractionParsing,
    extracting,
    compressing,
    readyToPreview, ///< An archive, as added.
    extractingDone,
    extractingIncomplete, ///< Extracted, with some entries left out.
    compressingDone,
    cancelled,
    error,
};

QString rawValue(QNFileActionStatus status);
std::optional<QNFileActionStatus> actionStatusWithRawValue(const QString &value);
