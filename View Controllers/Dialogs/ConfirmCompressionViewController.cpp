/*
 * Runs the sheet that asks for an archive's name, folder, password and level before compression.
 * The constructor fills the controls and starts reading the passwords in the background; edits to
 * name or folder pass through updateSavePath() to the labels. accept() may be put off until the
 * passwords arrive, or until a folder is granted, and ends in confirm(), which closes the sheet
 * and emits the choices. reject() drops an acceptance still waiting for the passwords.
 */
#include "View Controllers/Dialogs/ConfirmCompressionViewController.h"

#include "Common/grants/QNBookMarkCacher.h"
#include "Common/passwords/DefaultCompressionPassword.h"
#include "Common/passwords/QNPasswordManager.h"
#include "Common/settings/QNDefaults.h"
#include "View Controllers/Dialogs/FolderAccess.h"
#include "View Controllers/Dialogs/MaskedPasswordBox.h"
#include "View Controllers/Dialogs/VolumeNames.h"
#include "controls/QNRoundTexuredButton.h"
#include "platform/Background.h"
#include "platform/Localization.h"
#include "platform/ShownName.h"
#include "platform/widgets/FileIcons.h"
#include "platform/widgets/Labels.h"
#include "platform/widgets/SheetLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

namespace {

constexpr auto saveExtension = ".zip";
constexpr int lowestLevel = 1;
constexpr int highestLevel = 9;
constexpr int widestFolderTitle = 310;

// The values are positions in the pop-up, so they must match the order in which setUpLocation()
// adds the items.
enum LocationItem { currentFolderItem, separatorItem, selectFolderItem };

/// Lets a list of names wrap between them and not inside one.
QString unbroken(QString names)
{
    // All spaces are made unbreakable first, then those after commas and around the ellipsis are
    // restored. "my trip.z01, my trip.zip" can thus break only after the comma.
    return names.replace(' ', QChar::Nbsp).replace(",\u00A0", ", ").replace("\u00A0…\u00A0", " … ");
}

QString defaultName(const QList<QNFile> &files)
{
    // An empty list gets the general name too, so first() is called only when there is a file.
    return files.size() == 1 ? files.first().fileObject.name
                             : localized("ConfirmCompressionViewController.Misc.DefaultArchiveName"_key);
}

} // namespace

ConfirmCompressionViewController *ConfirmCompressionViewController::make(const QList<QNFile> &files, FreePath freePath)
{
    return new ConfirmCompressionViewController(files, std::move(freePath));
}

ConfirmCompressionViewController::ConfirmCompressionViewController(const QList<QNFile> &files, FreePath freePath)
    : nameTextField(new QLineEdit(defaultName(files))), saveLocationPopupBtn(new QComboBox),
      passwordComboBox(new MaskedPasswordBox), compressLevelSlider(new QSlider(Qt::Horizontal)),
      savePathTextField(new ElidingLabel), volumesLabel(secondaryLabel()),
      m_confirmButton(QNRoundTexuredButton::confirming(localized("CompressSettings.Compress"_key))),
      m_freePath(std::move(freePath))
{
    // The pop-up must have its items before setSaveFolder() writes the folder's name into the
    // first one.
    setUpLocation();
    setUpPassword();
    setSaveFolder(QNUtil::compressionTargetFolder(files));
    connect(nameTextField, &QLineEdit::textChanged, this, &ConfirmCompressionViewController::updateSavePath);
    connect(nameTextField, &QLineEdit::textChanged, this, [this] { m_confirmButton->setEnabled(hasName()); });

    layOutSheet(*this, {.image = "archive",
                        .heading = headingLabel(localized("CompressSettings.Title"_key)),
                        .detail = makeDetail(),
                        .body = makeForm(),
                        .cancelButton = QNRoundTexuredButton::cancelling(localized("CompressSettings.Cancel"_key)),
                        .confirmButton = m_confirmButton,
                        .width = 500});
    // With the proposed name selected, typing replaces it at once.
    nameTextField->selectAll();
    nameTextField->setFocus();
}

QString ConfirmCompressionViewController::savePath() const
{
    // Cleaning the path removes a doubled slash: "/data/" and "a" give "/data/a.zip". Once the
    // sheet is cancelled the path is empty.
    return m_isCancelled ? QString() : QDir::cleanPath(m_saveFolder + '/' + nameTextField->text() + saveExtension);
}

void ConfirmCompressionViewController::accept()
{
    // Tested here as well as for the button, since setUpPassword() may call this later and the
    // name can change in the meantime.
    if (!hasName())
        return;
    // Until then the default password is not known, and the archive would go without it.
    if (!m_hasPasswords) {
        m_acceptWhenReady = true;
        return;
    }
    if (QNBookMarkCacher::shared().accessBookMark(QUrl::fromLocalFile(savePath()))) {
        confirm();
        return;
    }
    requestFolderAccess(this, QUrl::fromLocalFile(m_saveFolder), localized("CompressSettings.GrantMessage"_key),
                        localized("CompressSettings.Save"_key), [this](const std::optional<QUrl> &folder) {
                            // Without a folder the sheet stays open and nothing is emitted, so the
                            // user can try again.
                            if (!folder)
                                return;
                            QNBookMarkCacher::shared().store({*folder});
                            // The user may have picked another folder than the one proposed. It
                            // must be set before confirm(), which builds the emitted path from it.
                            setSaveFolder(folder->toLocalFile());
                            confirm();
                        });
}

bool ConfirmCompressionViewController::hasName() const
{
    // Without a name, or with a slash at its end, the archive would be called ".zip", which the file manager hides;
    // and a name is no place for a folder.
    const QString name = nameTextField->text();
    // Trimming serves only this test; spaces around a name remain in the path. "a/b" is refused.
    return !name.trimmed().isEmpty() && !name.contains('/');
}

void ConfirmCompressionViewController::reject()
{
    // Set before the signal, so that a receiver asking for savePath() gets an empty path.
    m_isCancelled = true;
    // Otherwise passwords that arrive after the cancellation would still accept the sheet.
    m_acceptWhenReady = false;
    QDialog::reject();
    emit compressionSheetDidCancel();
}

void ConfirmCompressionViewController::confirm()
{
    QDialog::accept();
    emit compressionSheetDidConfirm(savePath(), compressLevelSlider->value(), passwordComboBox->realPassword());
}

QWidget *ConfirmCompressionViewController::makeDetail()
{
    savePathTextField->setElideMode(Qt::ElideLeft);
    makeSecondary(*savePathTextField);
    volumesLabel->setVisible(QNDefaults::value(Settings::splitToVolumes));
    auto *detail = new QWidget;
    auto *lines = new QVBoxLayout(detail);
    lines->setContentsMargins({});
    lines->setSpacing(2);
    lines->addWidget(savePathTextField);
    lines->addWidget(volumesLabel);
    return detail;
}

QLayout *ConfirmCompressionViewController::makeForm()
{
    auto *form = new QGridLayout;
    form->setHorizontalSpacing(14);
    form->setVerticalSpacing(12);
    form->setColumnStretch(1, 1);
    form->addWidget(nameTextField, 0, 1);
    form->addWidget(saveLocationPopupBtn, 1, 1);
    form->addLayout(passwordComboBox->withMaskSwitch(), 2, 1);
    form->addLayout(makeLevelControl(), 3, 1);

    // The order must follow the grid rows filled above, as each label takes its row from its
    // position here. The last two fields sit inside nested layouts, so the buddy is the control
    // itself.
    const std::pair<TextKey, QWidget *> rows[] = {
        {"CompressSettings.Name"_key, nameTextField},
        {"CompressSettings.Location"_key, saveLocationPopupBtn},
        {"CompressSettings.Password"_key, passwordComboBox},
        {"CompressSettings.Stradegy"_key, compressLevelSlider},
    };
    for (int row = 0; const auto &[key, field] : rows) {
        QLabel *label = plainLabel(localized(key));
        label->setBuddy(field);
        form->addWidget(label, row++, 0, Qt::AlignRight);
    }
    return form;
}

QLayout *ConfirmCompressionViewController::makeLevelControl()
{
    compressLevelSlider->setRange(lowestLevel, highestLevel);
    // The default page step of 10 would jump from one end of the range to the other.
    compressLevelSlider->setPageStep(1);
    compressLevelSlider->setMinimumHeight(nameTextField->sizeHint().height());
    compressLevelSlider->setTickPosition(QSlider::TicksBelow);
    // The slider clamps a stored level outside its range: 12 shows as 9, and 0 as 1.
    compressLevelSlider->setValue(QNDefaults::value(Settings::compressionLevel));

    const auto endLabel = [](TextKey key) {
        QLabel *label = plainLabel(localized(key));
        makeSecondary(*label);
        return label;
    };
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(endLabel("CompressSettings.MinSpeed"_key));
    row->addWidget(compressLevelSlider, 1);
    row->addWidget(endLabel("CompressSettings.MaxSpeed"_key));
    return row;
}

void ConfirmCompressionViewController::setUpLocation()
{
    // Keeps a long folder name from widening the pop-up and with it the sheet.
    saveLocationPopupBtn->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The text stays empty until setSaveFolder() fills it in.
    saveLocationPopupBtn->addItem(iconForFolder(), {});
    saveLocationPopupBtn->insertSeparator(separatorItem);
    saveLocationPopupBtn->addItem(localized("CompressSettings.SelectFoler"_key));
    connect(saveLocationPopupBtn, &QComboBox::activated, this, [this](int item) {
        if (item == selectFolderItem)
            chooseFolder();
    });
}

void ConfirmCompressionViewController::setUpPassword()
{
    passwordComboBox->lineEdit()->setPlaceholderText(
        localized("ConfirmCompressionViewController.passwordComboBox.placeholderString"_key));
    // Both may wait for the keyring, whose unlock prompt must not freeze the window.
    passwordComboBox->setEnabled(false);
    // Runs away from the window's thread, so it touches no widget and returns both results
    // together. The default password is read only if the setting is on.
    const auto read = [] {
        const QString proposed = QNDefaults::value(Settings::enablePassword) ? DefaultCompressionPassword::read() : "";
        return std::pair(proposed, QNPasswordManager::shared().retrieveCompressPassword());
    };
    runInBackground(this, read, [this](const std::pair<QString, QStringList> &passwords) {
        const auto &[proposed, recent] = passwords;
        if (!proposed.isEmpty())
            passwordComboBox->setRealPassword(proposed);
        passwordComboBox->setPasswords(recent);
        passwordComboBox->setEnabled(true);
        // Must be set before accept() below, which would otherwise just postpone itself again.
        m_hasPasswords = true;
        // The exchange clears the request first, so that it is carried out only once.
        if (std::exchange(m_acceptWhenReady, false))
            accept();
    });
}

void ConfirmCompressionViewController::setSaveFolder(const QString &folder)
{
    m_saveFolder = folder;
    // Cut on the left, so the end of the path stays readable; the tool tip has the full name.
    saveLocationPopupBtn->setItemText(currentFolderItem,
                                      fontMetrics().elidedText(shownName(folder), Qt::ElideLeft, widestFolderTitle));
    saveLocationPopupBtn->setToolTip(plainToolTip(shownName(folder)));
    updateSavePath();
}

void ConfirmCompressionViewController::updateSavePath()
{
    // Without a callback the plain path is shown. The callback affects only these labels:
    // confirm() emits savePath() itself.
    const QString written = m_freePath ? m_freePath(savePath()) : savePath();
    savePathTextField->setText(shownName(written));
    // The names are inserted last, so a "%1" in a file name is not taken for a placeholder.
    volumesLabel->setText(localized("CompressSettings.Volumes"_key)
                              .arg(QNDefaults::value(Settings::eachVolumeSize))
                              .arg(unbroken(shownName(volumeSetNames(QFileInfo(written).fileName())))));
}

void ConfirmCompressionViewController::chooseFolder()
{
    // Returns the pop-up to the folder at once, so that it never rests on the command, even if the
    // request is dismissed. Changing the index in code does not emit `activated`, so this does not
    // call itself.
    saveLocationPopupBtn->setCurrentIndex(currentFolderItem);
    requestFolderAccess(this, QUrl::fromLocalFile(m_saveFolder), {}, {}, [this](const std::optional<QUrl> &folder) {
        if (!folder)
            return;
        QNBookMarkCacher::shared().store({*folder});
        setSaveFolder(folder->toLocalFile());
    });
}
