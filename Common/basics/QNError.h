/*
 * Gives each failure a fixed number, so that a plain int can be turned back into an error. A new
 * enumerator also needs a row in `messageKeys`, or `errorWithCode` will not know it.
 */
#pragma once

#include <QString>

#include <optional>

/// The failures that the user is told about.
enum class QNError {
    extractError = 1001,
    archiveError = 1002,
    emptyFolder = 1003,
    emptySelection = 1004,
    noValidArchiveFiles = 1005,
    extractPasswordError = 1006,
    copyFileError = 1007,
    inValidEXEFiles = 1008,
    inValidDMSFiles = 1009,
    inValidVolumeFiles = 1010,
    archiveZipError = 1011,
    noreadpermission = 1012,
    writeError = 1013,
    temporaryFolderFull = 1014,
    stillInProcessing = 3001,
    noEmailSupport = 4001,
    openAppError = 5001,
};

std::optional<QNError> errorWithCode(int code);
QString localizedMessage(QNError error);
