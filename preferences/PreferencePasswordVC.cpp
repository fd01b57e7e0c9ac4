#include "preferences/PreferencePasswordVC.h"

#include "Common/notifications/NotificationCenter.h"
#include "Common/passwords/DefaultCompressionPassword.h"
#include "Common/passwords/QNCoreDataStack.h"
#include "Common/passwords/QNPasswordManager.h"
#include "Common/settings/Settings.h"
#include "View Controllers/Dialogs/MaskSwitch.h"
#include "platform/widgets/Labels.h"
#include "platform/widgets/Sheet.h"
#include "platform/widgets/SheetLayout.h"
#include "preferences/FolderPopup.h"
#include "preferences/PreferenceList.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace {

QNCoreDataStack &dataStack()
{
    return QNPasswordManager::shared().stack();
}

} // namespace

PreferencePasswordVC::PreferencePasswordVC()
    : m_passwordTextField(new QLineEdit), m_passwordTableView(new PreferenceList("PreferencePasswordVC.NoNotes"_key, 7))
{
    m_storeQueue.setMaxThreadCount(1);
    addDefaultPasswordSection();
    addNotesSection();

    m_thisRunOnlyWarning = addNote("RememberPassword.ThisRunOnly"_key);
    m_thisRunOnlyWarning->setForegroundRole(QPalette::BrightText);
    m_thisRunOnlyWarning->hide();
    m_setAsideButton = new QPushButton(localized("PasswordStore.SetAside"_key));
    connect(m_setAsideButton, &QPushButton::clicked, this, &PreferencePasswordVC::setDamagedFileAside);
    addRow({m_setAsideButton});
    m_setAsideButton->hide();

    loadDefaultPassword();
    reloadPasswordNotes();
    connect(&NotificationCenter::shared(), &NotificationCenter::SavedNewPasswordToNoteNotification, this,
            &PreferencePasswordVC::reloadPasswordNotes);
}

void PreferencePasswordVC::addDefaultPasswordSection()
{
    addSection("PreferencePasswordVC.passwordSettingsForCompressionSectionLabel"_key);
    addSwitch("PreferencePasswordVC.passwordSettingsForCompressionUsePwAsDefaultLabel"_key, Settings::enablePassword);

    m_passwordTextField->setObjectName("defaultPassword");
    m_passwordTextField->setEchoMode(QLineEdit::Password);
    m_passwordTextField->setPlaceholderText(localized("PreferencePasswordVC.DefaultPassword"_key));
    m_passwordTextField->setFixedWidth(FolderPopup::popupWidth);
    connect(m_passwordTextField, &QLineEdit::editingFinished, this, &PreferencePasswordVC::saveDefaultPassword);

    auto *maskSwitch = new MaskSwitch;
    connect(maskSwitch, &QAbstractButton::toggled, this, [this](bool isMasked) {
        m_passwordTextField->setEchoMode(isMasked ? QLineEdit::Password : QLineEdit::Normal);
    });
    addRow({m_passwordTextField, maskSwitch});
}

void PreferencePasswordVC::addNotesSection()
{
    auto *add = new QPushButton(localized("PreferencePasswordVC.Add"_key));
    auto *remove = new QPushButton(localized("PreferencePasswordVC.Delete"_key));
    remove->setEnabled(false);
    m_passwordTableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(add, &QPushButton::clicked, this, &PreferencePasswordVC::showAddPasswordAlert);
    connect(remove, &QPushButton::clicked, this, &PreferencePasswordVC::deleteSelectedPasswordNotes);
    connect(m_passwordTableView, &QListWidget::itemSelectionChanged, remove,
            [remove, list = m_passwordTableView] { remove->setEnabled(list->selectionModel()->hasSelection()); });

    addSection("PreferencePasswordVC.passwordSettingsForPwNoteSectionLabel"_key);
    addWideRow(m_passwordTableView);
    addRow({add, remove});
    addNote("PreferencePasswordVC.NotesNote"_key);
}

void PreferencePasswordVC::hideEvent(QHideEvent *)
{
    saveDefaultPassword();
}

void PreferencePasswordVC::useStore(std::function<void()> work)
{
    m_storeQueue.start([this, work = std::move(work)] {
        work();
        QMetaObject::invokeMethod(this,
                                  [this, isForThisRunOnly = dataStack().isForThisRunOnly(),
                                   problem = dataStack().fileProblem()] { showStoreState(isForThisRunOnly, problem); });
    });
}

void PreferencePasswordVC::showStoreState(bool isForThisRunOnly, QNCoreDataStack::FileProblem problem)
{
    using FileProblem = QNCoreDataStack::FileProblem;
    const TextKey reason = problem == FileProblem::damaged      ? "PreferencePasswordVC.StoreDamaged"_key
                           : problem == FileProblem::unreadable ? "PreferencePasswordVC.StoreUnreadable"_key
                                                                : "RememberPassword.ThisRunOnly"_key;
    m_thisRunOnlyWarning->setText(localized(reason));
    m_thisRunOnlyWarning->setVisible(isForThisRunOnly);
    m_setAsideButton->setVisible(problem == FileProblem::damaged);
}

void PreferencePasswordVC::setDamagedFileAside()
{
    // A second click finds nothing damaged to set aside.
    useStore([] { dataStack().setDamagedFileAside(); });
    reloadPasswordNotes();
}

void PreferencePasswordVC::loadDefaultPassword()
{
    m_passwordTextField->setEnabled(false);
    useStore([this] {
        QMetaObject::invokeMethod(this, [this, password = DefaultCompressionPassword::read()] {
            m_savedDefaultPassword = password;
            m_passwordTextField->setText(password);
            m_passwordTextField->setEnabled(true);
        });
    });
}

void PreferencePasswordVC::saveDefaultPassword()
{
    // The field is also empty while the keyring has not answered, and that must not replace the password.
    if (m_passwordTextField->text() == m_savedDefaultPassword)
        return;
    m_savedDefaultPassword = m_passwordTextField->text();
    useStore([password = m_savedDefaultPassword] { DefaultCompressionPassword::write(password); });
}

void PreferencePasswordVC::showAddPasswordAlert()
{
    auto *field = new QLineEdit;
    auto *body = new QVBoxLayout;
    body->addWidget(field);

    auto *alert = new QDialog;
    layOutSheet(*alert, {
                            .image = "pane-password",
                            .heading = headingLabel(localized("PreferencePasswordVC.Alert.Message.Text"_key)),
                            .body = body,
                            .cancelButton = new QPushButton(localized("PreferencePasswordVC.Alert.Button.Cancel"_key)),
                            .confirmButton = new QPushButton(localized("PreferencePasswordVC.Alert.Button.OK"_key)),
                            .width = 380,
                        });
    field->setFocus();

    connect(alert, &QDialog::accepted, this, [this, field] {
        const QString password = field->text();
        if (password.trimmed().isEmpty())
            return;
        useStore([password] { QNPasswordManager::shared().addPasswordNote(password); });
        reloadPasswordNotes();
    });
    presentSheet(alert, this);
}

void PreferencePasswordVC::deleteSelectedPasswordNotes()
{
    QList<qint64> objectIDs;
    for (const QModelIndex &row : m_passwordTableView->selectionModel()->selectedRows())
        objectIDs << m_passwords[row.row()].objectID;
    useStore([objectIDs] {
        for (const qint64 objectID : objectIDs)
            dataStack().deleteObject(objectID);
        dataStack().saveContext();
    });
    reloadPasswordNotes();
}

void PreferencePasswordVC::reloadPasswordNotes()
{
    useStore([this] {
        QMetaObject::invokeMethod(this, [this, notes = dataStack().allPasswordNotes()] { showPasswordNotes(notes); });
    });
}

void PreferencePasswordVC::showPasswordNotes(const QList<PassowrdNote> &notes)
{
    m_passwords = notes;
    QStringList texts;
    for (const PassowrdNote &note : notes)
        texts << note.password;
    m_passwordTableView->setTexts(texts);
}
