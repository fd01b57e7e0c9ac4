#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;

/// The check box of the setting that remembers passwords, with a warning while they could not outlast this run.
class RememberPasswordBox : public QWidget
{
public:
    explicit RememberPasswordBox(const QString &title);

    QCheckBox *const checkBox;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showSetting();

    QLabel *m_warning;
};
