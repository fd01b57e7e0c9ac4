#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

/// The progress of an extraction that the archive browser runs. Cancelling only tells the owner: the sheet lives until
/// `dismiss`, or until the window it was made for goes.
class UnarchiveProgressViewController : public QDialog
{
    Q_OBJECT

public:
    explicit UnarchiveProgressViewController(QWidget *presenter, std::function<void()> buttonActionHandler = {});

    /// Shows it as a sheet of the presenter; later calls do nothing.
    void present();
    void updateProgress(double fraction);

    /// Takes it off the screen, if it ever was there, and deletes it.
    void dismiss();

    /// What the Cancel button, Escape and the close button do.
    virtual void cancelProgress();
    void reject() override { cancelProgress(); }

    QLabel *const lblInfo;
    QProgressBar *const progressBar;
    QPushButton *const btnCancel;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupTexts();
    void showPercentage(const QString &number);

    std::function<void()> m_buttonActionHandler;
    bool m_isPresented = false;
};

/// The same in a window of its own, which Cancel closes.
class UnarchiveProgressWindowController : public UnarchiveProgressViewController
{
    Q_OBJECT

public:
    explicit UnarchiveProgressWindowController(std::function<void()> buttonActionHandler = {});

    void cancelProgress() override;

signals:
    void progressDidCancel();
};
