#pragma once

#include "Common/passwords/PasswordEntities.h"
#include "Common/passwords/QNCoreDataStack.h"
#include "preferences/PreferenceBaseVC.h"

#include <QThreadPool>

class PreferenceList;
class QLineEdit;
class QPushButton;

/// The default compression password, and the password notes that extractions try.
class PreferencePasswordVC : public PreferenceBaseVC
{
    Q_OBJECT

public:
    PreferencePasswordVC();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void addDefaultPasswordSection();
    void addNotesSection();

    void loadDefaultPassword();
    void saveDefaultPassword();

    void showAddPasswordAlert();
    void deleteSelectedPasswordNotes();
    void reloadPasswordNotes();
    void showPasswordNotes(const QList<PassowrdNote> &notes);

    /// Runs the work on the store's queue, and then tells the user whether passwords can be kept, and if not, why.
    void useStore(std::function<void()> work);
    void showStoreState(bool isForThisRunOnly, QNCoreDataStack::FileProblem problem);
    void setDamagedFileAside();

    QLineEdit *m_passwordTextField;
    PreferenceList *m_passwordTableView;
    QLabel *m_thisRunOnlyWarning = nullptr;
    QPushButton *m_setAsideButton = nullptr;
    QString m_savedDefaultPassword;
    QList<PassowrdNote> m_passwords;
    /// The keyring may keep a caller waiting for the user. Declared last, so that its work ends before anything else.
    QThreadPool m_storeQueue;
};
