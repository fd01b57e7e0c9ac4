#pragma once

#include "Common/rows/QNFile.h"

#include <QDialog>

class ElidingLabel;
class QAbstractButton;
class MaskedPasswordBox;
class QComboBox;
class QLineEdit;
class QSlider;

/// Proposes the name, folder, password and level of a new zip archive. Each sheet closes by itself and then gives its
/// own answer, once. It is confirmed only with a grant for the folder, and asks for one if need be.
class ConfirmCompressionViewController : public QDialog
{
    Q_OBJECT

public:
    /// The caller connects to the answer, and presents the sheet.
    static ConfirmCompressionViewController *make(const QList<QNFile> &files);

    /// Empty after Cancel.
    QString savePath() const;

    void accept() override;
    void reject() override;

    QLineEdit *const nameTextField;
    QComboBox *const saveLocationPopupBtn;
    MaskedPasswordBox *const passwordComboBox;
    QSlider *const compressLevelSlider;
    ElidingLabel *const savePathTextField;

signals:
    void compressionSheetDidCancel();
    void compressionSheetDidConfirm(const QString &savePath, int level, const QString &password);

private:
    explicit ConfirmCompressionViewController(const QList<QNFile> &files);

    QLayout *makeForm();
    QLayout *makeLevelControl();
    void setUpLocation();
    void setUpPassword();
    void setSaveFolder(const QString &folder);
    void updateSavePath();
    void chooseFolder();
    void confirm();

    bool hasName() const;

    QAbstractButton *const m_confirmButton;
    QString m_saveFolder;
    bool m_isCancelled = false;
    bool m_hasPasswords = false;
    bool m_acceptWhenReady = false;
};
