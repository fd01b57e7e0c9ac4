#pragma once

#include <QDialog>

#include <optional>

class QNPasswordView;

enum class QNPasswordAlertPurpose { preview, extract };

/// Asks for an archive's password and offers those that opened other archives. Workers use `askWithPasswordAlert`.
class QNPasswordAlert : public QDialog
{
    Q_OBJECT

public:
    /// Starts with the password that is saved for this archive, if any. The caller presents it.
    static QNPasswordAlert *makeAlert(const std::optional<QString> &fileName, qint64 fileSize,
                                      QNPasswordAlertPurpose purpose);

    QString password() const;

    QNPasswordView *const accessoryView;

private:
    QNPasswordAlert(const QString &message, const std::optional<QString> &fileName, QNPasswordView *view);
};
