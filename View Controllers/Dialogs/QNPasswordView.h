#pragma once

#include <QWidget>

#include <functional>

class MaskedPasswordBox;
class QCheckBox;

/// The entry and the remember check box of the password alert.
class QNPasswordView : public QWidget
{
public:
    explicit QNPasswordView(const QString &checkboxTitle);

    /// Refills the list, and puts the selected candidate into the entry, masked.
    void setCandidatePasswords(const QStringList &passwords, qsizetype selected = 0);

    MaskedPasswordBox *const pwdComboBox;
    QCheckBox *checkBox = nullptr;
    /// Told of a click, once the setting has been stored.
    std::function<void(bool isOn)> checkboxHandler;
};
