/*
 * Builds the pane from top to bottom in the order of the calls in its constructor. The location
 * pop-up and the check boxes get their reading and storing from the base class, and the volume
 * size from `NumberInput`; the level slider is connected to its setting here.
 */
#include "preferences/PreferenceCompressVC.h"

#include "Common/settings/QNDefaults.h"
#include "platform/widgets/Alert.h"
#include "platform/widgets/Labels.h"
#include "platform/widgets/Sheet.h"
#include "preferences/FolderPopup.h"
#include "preferences/NumberInput.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSlider>

namespace {

constexpr int largestVolumeSize = 10240;

constexpr FolderPopup::Texts folderTexts{
    .none = "PreferenceCompressVC.NSPopUpButton.menu.compressInPlaceItem"_key,
    .selectNew = "PreferenceCompressVC.NSPopUpButton.menu.compressSelectNewItem"_key,
    .brokenLocation = "PreferenceCompressVC.NSPopUpButton.menu.BrokenLocation"_key,
};

} // namespace

PreferenceCompressVC::PreferenceCompressVC()
{
    addSection("PreferenceCompressVC.compressionLocationSettingsSectionLabel"_key);
    addFolderPopup(new FolderPopup(Settings::filesCompressFolder, folderTexts));

    addLevelSection();
    addVolumeSection();

    addSection("PreferenceCompressVC.onCompressionFinishedSettingsSectionLabel"_key);
    addSwitch("PreferenceCompressVC.onCompressionFinishedRevealInFinderLabel"_key, Settings::openTargetCompressFolder);
}

void PreferenceCompressVC::addLevelSection()
{
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(Settings::compressionLevel.key);
    slider->setRange(1, 9);
    // With the usual page step of 10, one click beside the handle would jump from 1 to 9.
    slider->setPageStep(1);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setFixedWidth(240);
    // Connected after `setRange`, which moves the slider from 0 to 1 and would store that as the
    // level.
    connect(slider, &QSlider::valueChanged, this,
            [](int level) { QNDefaults::set(Settings::compressionLevel, level); });
    connect(this, &PreferenceBaseVC::viewWillAppear, slider, [slider] {
        // `setValue` would otherwise store what it shows. A stored level of 0, for one, appears as
        // 1 but stays 0 until the user moves the slider.
        const QSignalBlocker blocker(slider);
        slider->setValue(QNDefaults::value(Settings::compressionLevel));
    });

    addSection("PreferenceCompressVC.compressionStrategySettingsSectionLabel"_key);
    addRow({plainLabel(localized("PreferenceCompressVC.compressionStrategyBestSpeedLabel"_key)), slider,
            plainLabel(localized("PreferenceCompressVC.compressionStrategyBestCompressionLabel"_key))});
}

void PreferenceCompressVC::addVolumeSection()
{
    addSection("PreferenceCompressVC.compressionTypesSettingsSectionLabel"_key);
    QCheckBox *split =
        addSwitch("PreferenceCompressVC.compressionTypesSettingsSplitVolumeLabel"_key, Settings::splitToVolumes);
    // Runs after the handler from `addSwitch`, so the setting is already stored when the warning
    // opens. Switching off gives no warning.
    connect(split, &QCheckBox::clicked, this, [this](bool isOn) {
        if (isOn)
            warnAboutSplitting();
    });

    // Zero cannot be entered, so a volume has a size of at least 1.
    auto *size = new NumberInput(Settings::eachVolumeSize, 1, largestVolumeSize);
    QLabel *label = plainLabel(localized("PreferenceCompressVC.compressionTypesSettingsVolumeSizeLabel"_key));
    // A shortcut letter in the label then moves the focus to the number.
    label->setBuddy(size);
    addRow({label, size});
}

void PreferenceCompressVC::warnAboutSplitting()
{
    QMessageBox *alert = makeAlert(QMessageBox::Warning, localized("PreferenceCompressVC.ToggleOnSplitWarning"_key));
    // The alert has this one button, so it informs and cannot take the switch back.
    alert->setDefaultButton(
        alert->addButton(localized("PreferenceCompressVC.ToggleOnSplitWarning.OK"_key), QMessageBox::AcceptRole));
    presentSheet(alert, this);
}
