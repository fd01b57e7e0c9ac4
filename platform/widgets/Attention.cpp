#include "platform/widgets/Attention.h"

#include "platform/widgets/Sheet.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace {

/// The question sheets that are open or wait their turn.
QList<QPointer<QDialog>> &waitingSheets()
{
    static QList<QPointer<QDialog>> sheets;
    return sheets;
}

class ForwardWhenShown : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            comeForward(*static_cast<QWidget *>(watched));
        return false;
    }
};

void bringWaitingSheetsForward()
{
    QList<QPointer<QDialog>> &sheets = waitingSheets();
    sheets.removeIf([](const QPointer<QDialog> &sheet) { return !sheet; });
    for (const QPointer<QDialog> &sheet : std::as_const(sheets)) {
        if (sheet->isVisible())
            comeForward(*sheet);
    }
}

} // namespace

void comeForward(QWidget &widget)
{
    QWidget *window = widget.window();
    // A sheet is a window of its own, over its parent's.
    QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : window;
    owner->raise();
    window->raise();
    window->activateWindow();
    // Qt asks only while none of our windows is active, and stops once the window is.
    QApplication::alert(owner);
}

void presentWaitingSheet(QDialog *sheet, QWidget *host)
{
    waitingSheets() << sheet;
    sheet->installEventFilter(new ForwardWhenShown(sheet));
    presentSheet(sheet, host);
}

void noteFileManagerComing()
{
    // The first loss of the focus after it is taken for the file manager's; when the user turns away later, the
    // question lets them be.
    static QMetaObject::Connection pending;
    if (pending)
        return;
    pending = QObject::connect(qApp, &QGuiApplication::applicationStateChanged, qApp, [](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            return;
        QObject::disconnect(pending);
        bringWaitingSheetsForward();
    });
}
