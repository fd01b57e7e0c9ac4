<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="Error.Archive"><source/><translation>The archive could not be created.</translation></message>
    <message id="Error.Cancel"><source/><translation>Cancel</translation></message>
    <message id="Error.CopyFile"><source/><translation>The file could not be copied.</translation></message>
    <message id="Error.Email.ContactUS"><source/><translation>Contact Us…</translation></message>
    <message id="Error.Empty"><source/><translation>The folder is empty.</translation></message>
    <message id="Error.EmptySelection"><source/><translation>Select at least one file first.</translation></message>
    <message id="Error.Extract.CutShort"><source/><translation>The archive is cut short: what came before the cut is in place, and what followed it is missing.</translation></message>
    <message id="Error.Extract.LeftOut"><source/><translation>%1 of the archive's entries could not be extracted; it may be damaged. The others are in place.</translation></message>
    <message id="Error.Extract.Support"><source/><translation>The archive could not be extracted. It may be damaged or in a format that is not supported.</translation></message>
    <message id="Error.Extract.SupportEmail.Body"><source/><translation>Hello, the attached archive could not be extracted. Could you look into it? (If the archive is private, remove it before you send this message.)</translation></message>
    <message id="Error.Extract.SupportEmail.Subject"><source/><translation>Velmo Crateon could not extract an archive</translation></message>
    <message id="Error.Invalid.DMS.Files"><source/><translation>This DMS file is not an archive that can be extracted.</translation></message>
    <message id="Error.Invalid.EXE.Files"><source/><translation>This EXE file is not a self-extracting archive.</translation></message>
    <message id="Error.MissingOtherVolumes"><source/><translation>Some volumes of this archive are missing. Put them all in one folder and try again.</translation></message>
    <message id="Error.NoEmail"><source/><translation>No e-mail application could be opened.</translation></message>
    <message id="Error.NoReadPermission"><source/><translation>You do not have permission to read these files.</translation></message>
    <message id="Error.NoValidArchiveFiles"><source/><translation>None of these files is an archive that can be extracted.</translation></message>
    <message id="Error.OK"><source/><translation>OK</translation></message>
    <message id="Error.OpenAppError"><source/><translation>The application could not be opened.</translation></message>
    <message id="Error.Password"><source/><translation>The password is incorrect.</translation></message>
    <message id="Error.StillInProcessing"><source/><translation>A task is still running. Try again when it has finished.</translation></message>
    <message id="Error.TemporaryFolderFull"><source/><translation>The archive could not be unpacked: the disk that holds the temporary folder is too full. Make room on it and try again.</translation></message>
    <message id="Error.Write"><source/><translation>The files could not be written. The disk may be full, or the folder read-only.</translation></message>
    <message id="QNNotificationContent.action.close"><source/><translation>Close</translation></message>
    <message id="QNNotificationContent.action.viewResult"><source/><translation>Show in Folder</translation></message>
    <message id="QNNotificationContent.showArchiveFailedNotification.body"><source/><translation>The archive could not be created.</translation></message>
    <message id="QNNotificationContent.showArchiveFailedNotification.title"><source/><translation>Compression failed</translation></message>
    <message id="QNNotificationContent.showArchiveSuccessNotification.body"><source/><translation>Your archive is ready.</translation></message>
    <message id="QNNotificationContent.showArchiveSuccessNotification.title"><source/><translation>Compression finished</translation></message>
    <message id="QNNotificationContent.showExtractFailedNotification.body"><source/><translation>The archive could not be extracted completely.</translation></message>
    <message id="QNNotificationContent.showExtractFailedNotification.title"><source/><translation>Extraction failed</translation></message>
    <message id="QNNotificationContent.showExtractSuccessNotification.body"><source/><translation>Your files are ready.</translation></message>
    <message id="QNNotificationContent.showExtractSuccessNotification.title"><source/><translation>Extraction finished</translation></message>
</context>
</TS>
