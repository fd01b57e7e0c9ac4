#pragma once

#include <QTimer>

/// Keeps the application's windows out of the task bar while the setting asks for it and there is a status area to
/// bring them back from. Only X11 lets a program decide that; elsewhere the entry stays.
class TaskBarEntry : public QObject
{
    Q_OBJECT

public:
    /// Applies the setting, and follows it from now on.
    TaskBarEntry();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applySetting();

    bool m_isHidden = false;
    /// A status area can come and go, and Qt has no signal for that.
    QTimer m_statusAreaCheck;
};
