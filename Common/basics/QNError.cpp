/*
 * Ties each error to the key of its text in a single table, which serves both as the list of valid
 * codes and as the source of messages. A code that passes `errorWithCode` therefore has a message.
 */
#include "Common/basics/QNError.h"

#include "platform/Localization.h"

#include <map>

namespace {

const std::map<QNError, TextKey> messageKeys = {
    {QNError::extractError, "Error.Extract.Support"_key},
    {QNError::archiveError, "Error.Archive"_key},
    {QNError::emptyFolder, "Error.Empty"_key},
    {QNError::emptySelection, "Error.EmptySelection"_key},
    {QNError::noValidArchiveFiles, "Error.NoValidArchiveFiles"_key},
    {QNError::extractPasswordError, "Error.Password"_key},
    {QNError::copyFileError, "Error.CopyFile"_key},
    {QNError::inValidEXEFiles, "Error.Invalid.EXE.Files"_key},
    {QNError::inValidDMSFiles, "Error.Invalid.DMS.Files"_key},
    {QNError::inValidVolumeFiles, "Error.MissingOtherVolumes"_key},
    {QNError::archiveZipError, "Error.Archive"_key},
    {QNError::noreadpermission, "Error.NoReadPermission"_key},
    {QNError::writeError, "Error.Write"_key},
    {QNError::temporaryFolderFull, "Error.TemporaryFolderFull"_key},
    {QNError::stillInProcessing, "Error.StillInProcessing"_key},
    {QNError::noEmailSupport, "Error.NoEmail"_key},
    {QNError::openAppError, "Error.OpenAppError"_key},
};

} // namespace

std::optional<QNError> errorWithCode(int code)
{
    // The cast is defined for any int, as the enum's underlying type is int; the table then
    // decides. 1010 gives `inValidVolumeFiles`, while 1015 gives nothing.
    return messageKeys.contains(QNError(code)) ? std::optional(QNError(code)) : std::nullopt;
}

QString localizedMessage(QNError error)
{
    // `at` throws std::out_of_range for a value that is not in the table, so each enumerator needs
    // an entry there.
    return localized(messageKeys.at(error));
}
