#pragma once

#include "Common/rows/QNFile.h"

#include <QDialog>

#include <functional>

class ElidingLabel;
class QAbstractButton;
class MaskedPasswordBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;

/// Proposes the name, folder, password and level of a new zip archive. Each sheet closes by itself and then gives its
/// own answer, once. It is confirmed only with a grant for the folder, and asks for one if need be.
class ConfirmCompressionViewController : public QDialog
{
    Q_OBJECT

public:
    /// The path that an archive asked for at a path will have, once the names that are taken are passed over.
    using FreePath = std::function<QString(const QString &savePath)>;

    /// The caller connects to the answer, and presents the sheet. It shows the path as `freePath` changes it.
    static ConfirmCompressionViewController *make(const QList<QNFile> &files, FreePath freePath = {});

    /// As the user has chosen it, taken or not. Empty after Cancel.
    QString savePath() const;

    void accept() override;
    void reject() override;

    QLineEdit *const nameTextField;
    QComboBox *const saveLocationPopupBtn;
    MaskedPasswordBox *const passwordComboBox;
    QSlider *const compressLevelSlider;
    /// What will be written.
    ElidingLabel *const savePathTextField;
    /// Only while new archives are cut into volumes.
    QLabel *const volumesLabel;

signals:
    void compressionSheetDidCancel();
    void compressionSheetDidConfirm(const QString &savePath, int level, const QString &password);

private:
    ConfirmCompressionViewController(const QList<QNFile> &files, FreePath freePath);

    QLayout *makeForm();
    QLayout *makeLevelControl();
    void setUpLocation();
    void setUpPassword();
    void setSaveFolder(const QString &folder);
    void updateSavePath();
    void chooseFolder();
    void confirm();

    bool hasName() const;

    QWidget *makeDetail();

    QAbstractButton *const m_confirmButton;
    const FreePath m_freePath;
    QString m_saveFolder;
    bool m_isCancelled = false;
    bool m_hasPasswords = false;
    bool m_acceptWhenReady = false;
};
