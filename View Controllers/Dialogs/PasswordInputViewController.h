#pragma once

#include <QDialog>

#include <functional>

class MaskedPasswordBox;
class QPushButton;
struct QNFile;

/// Asks for the password of an archive that is being extracted. Workers use `promptForArchivePassword`.
class PasswordInputViewController : public QDialog
{
    Q_OBJECT

public:
    explicit PasswordInputViewController(const QNFile &fileItem);

    QString realPassword() const;
    /// Whether confirming means trying the password notes, which it does while there are some and nothing is typed.
    bool isTry() const;
    bool isCancel() const { return m_isCancel; }

    void done(int result) override;

    std::function<void()> cancelClosure;
    std::function<void()> confirmClosure;

    MaskedPasswordBox *const passwordComboBox;
    QPushButton *const cancelButton;
    QPushButton *const confirmButton;

private:
    void updateConfirmButtonTitle();

    bool m_isCancel = false;
};
