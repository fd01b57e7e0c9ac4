#pragma once

#include "Common/passwords/MaskedPassword.h"

#include <QComboBox>

class QAbstractButton;

/// A password entry with a list of passwords to pick from. It holds the real password apart from the text it shows,
/// and starts masked. The list is readable, and so is a password picked from it.
class MaskedPasswordBox : public QComboBox
{
    Q_OBJECT

public:
    MaskedPasswordBox();

    /// The box beside its mask switch. The caller adds it to a layout.
    QLayout *withMaskSwitch();
    QAbstractButton *maskSwitch() const;

    QString realPassword() const { return m_password.realPassword; }
    void setRealPassword(const QString &password);
    bool isSecure() const;

    /// Replaces the list and leaves the entry as it is.
    void setPasswords(const QStringList &passwords);

    /// Completes typing to a password of the list. That happens only in clear, where the user can see it.
    void setCompletes(bool completes) { m_completes = completes; }

signals:
    void realPasswordChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void applyEdit(const QString &newText);
    void choose(int index);
    void showPassword();
    void suggestCompletion();
    bool withdrawCompletion();

    QAbstractButton *m_maskSwitch;
    MaskedPassword m_password;
    bool m_completes = false;
    QString m_completedText; ///< What was typed when the last completion was offered.
};
