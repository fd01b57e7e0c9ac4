#pragma once

#include "platform/Setting.h"

#include <QStringList>

class QJsonObject;

/// Every setting of the standard suite, read and written through `QNDefaults`.
namespace Settings {

// General
inline constexpr Setting<bool> enableAutoLaunch{"EnableAutoLaunch", false};
inline constexpr Setting<bool> enableHideDockerIcon{"enableHideDockerIcon", false};
inline constexpr Setting<bool> sendNotification{"SendNotification", false};
inline constexpr Setting<bool> monitorDownloadFolder{"MonitorDownloadFolder", false};
/// Empty: no folder is watched.
inline constexpr Setting<QString> downloadFolder{"DownloadFolder"};
inline constexpr Setting<int> maximumTasks{"MaximumTasks", 3};
/// 0 adds archives to the file list, 1 opens a single archive in the browser.
inline constexpr Setting<int> addFileBehavior{"AddFileBehavior", 0};
/// Changed with `QNDefaults::setLanguage`.
inline constexpr Setting<QString> language{"QNLanguage"};

// Extraction
/// Empty: beside the archive.
inline constexpr Setting<QString> filesExtractFolder{"FilesExtractFolder"};
inline constexpr Setting<bool> openTargetExtractFolder{"OpenTargetExtractFolder", true};
inline constexpr Setting<bool> deleteArchiveFile{"DeleteArchiveFile", false};
inline constexpr Setting<bool> ignoreTempFile{"IgnoreTempFile", true};
inline constexpr Setting<bool> ignoreAllHiddenFile{"IgnoreAllHiddenFile", true};
inline constexpr Setting<bool> checkSuspiciousFile{"CheckSuspiciousFile", true};
inline constexpr Setting<bool> autoExitOnTaskCompletion{"autoExitOnTaskCompletion", true};

// Compression
inline constexpr Setting<bool> splitToVolumes{"SplitToVolumes", false};
/// In millions of bytes.
inline constexpr Setting<int> eachVolumeSize{"EachVolumeSize", 512};
/// Empty: beside the sources.
inline constexpr Setting<QString> filesCompressFolder{"FilesCompressFolder"};
inline constexpr Setting<bool> openTargetCompressFolder{"OpenTargetCompressFolder", true};
inline constexpr Setting<int> compressionLevel{"CompressionLevel", 5};

// Passwords and folder grants
inline constexpr Setting<bool> enablePassword{"EnablePassword", false};
inline constexpr Setting<bool> rememberUnarchivePassword{"kRememberUnarchivePassword", false};
/// Left by earlier versions; only ever moved into the keyring.
inline constexpr Setting<QString> legacyCompressionPassword{"CompressionPassword"};
inline constexpr Setting<QJsonObject> bookMarks{"QNBookMarks"};

// First start
inline constexpr Setting<QString> versionAtFirstInstall{"versionAtFirstInstall"};
inline constexpr Setting<QString> uuid{"UUID"};
inline constexpr Setting<bool> alreadyShowTutorial{"alreadyShowTutorial", false};

// Rating and promotion
inline constexpr Setting<int> unarchiveCounter{"unarchiveCounter", 0};
/// 0 leaves the interval to the rating schedule.
inline constexpr Setting<int> ratingInterval{"rating_interval", 0};
inline constexpr Setting<int> alreadyAsked{"already_asked", 0};
inline constexpr Setting<bool> alreadyRated{"already_rated", false};
inline constexpr Setting<QStringList> webAdList{"web_ad_list"};
inline constexpr Setting<int> lastWebDisplayIndex{"lastWebDisplayIndex", 0};
inline constexpr Setting<QStringList> promotionHistory{"historyPromotionKey"};
inline constexpr Setting<bool> alreadyInstalliPhone{"alreadyInstalliPhone", false};

} // namespace Settings
