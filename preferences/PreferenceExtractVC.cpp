/*
 * Lays out the pane from the base class's parts alone; each control reads and stores its own
 * setting, so there is nothing to save when the pane closes. The order of the calls is the order
 * on screen, and a row belongs to the section added last before it.
 */
#include "preferences/PreferenceExtractVC.h"

#include "Common/settings/Settings.h"
#include "preferences/FolderPopup.h"

namespace {

constexpr FolderPopup::Texts folderTexts{
    .none = "PreferenceExtractVC.NSPopUpButton.menu.None"_key,
    .selectNew = "PreferenceExtractVC.NSPopUpButton.menu.SelectNewLocaltion"_key,
    .brokenLocation = "PreferenceExtractVC.NSPopUpButton.menu.BrokenLocation"_key,
};

} // namespace

PreferenceExtractVC::PreferenceExtractVC()
{
    addSection("PreferenceExtractVC.extractionLocationSettingsSectionLabel"_key);
    // The pop-up shows the `none` text while the stored path is empty.
    addFolderPopup(new FolderPopup(Settings::filesExtractFolder, folderTexts));

    addSection("PreferenceExtractVC.onExtractionFinishSettingsSectionLabel"_key);
    addSwitch("PreferenceExtractVC.onExtractionFinishSettingsOpenDesLabel"_key, Settings::openTargetExtractFolder);
    addSwitch("PreferenceExtractVC.onExtractionFinishSettingsUnlinkOriginalLabel"_key, Settings::deleteArchiveFile);
    addSwitch("PreferenceExtractVC.AutoMinimizeMainWindowOnAllTasksCompleted"_key, Settings::autoExitOnTaskCompletion);

    addSection("PreferenceExtractVC.extractionIgnoreSettingsSectionLabel"_key);
    addSwitch("PreferenceExtractVC.extractionIgnoreSettingsMacResForksLabel"_key, Settings::ignoreTempFile);
    addSwitch("PreferenceExtractVC.extractionIgnoreSettingsHiddenLabel"_key, Settings::ignoreAllHiddenFile);
    // Must directly follow its switch, which leaves the indent that lines the note up with the
    // label above. Another row in between would change the indent.
    addNote("PreferenceExtractVC.HiddenFilesNote"_key);

    addSection("PreferenceExtractVC.extractionSecuritySettingsSectionLabel"_key);
    addSwitch("PreferenceExtractVC.extractionSecuritySettingsEnableSecureExtractLabel"_key,
              Settings::checkSuspiciousFile);
    addNote("PreferenceExtractVC.SecureExtractNote"_key);
}
