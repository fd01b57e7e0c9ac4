#include "platform/widgets/Sheet.h"

#include <QDialog>
#include <QList>
#include <QWindow>

namespace {

/// The sheets of one window, of which the first is on screen.
class SheetQueue : public QObject
{
    Q_OBJECT

public:
    static SheetQueue &of(QWidget &window)
    {
        auto *queue = window.findChild<SheetQueue *>(QString(), Qt::FindDirectChildrenOnly);
        return queue ? *queue : *new SheetQueue(&window);
    }

    void add(QDialog *sheet)
    {
        m_sheets.append(sheet);
        connect(sheet, &QDialog::finished, this, [this, sheet] { remove(sheet); });
        connect(sheet, &QObject::destroyed, this, [this, sheet] { remove(sheet); });
        if (m_sheets.size() == 1)
            showFirst();
    }

private:
    using QObject::QObject;

    void remove(QDialog *sheet)
    {
        // On a later turn: the window may be in the middle of closing.
        if (m_sheets.removeOne(sheet))
            QMetaObject::invokeMethod(this, &SheetQueue::showFirst, Qt::QueuedConnection);
    }

    void showFirst()
    {
        if (m_sheets.isEmpty() || m_sheets.first()->isVisible())
            return;
        // A question on a closed window would leave its job waiting unseen. A minimised one could not be restored
        // afterwards: the window manager hands that request to the sheet, while Qt takes it for granted.
        auto *window = static_cast<QWidget *>(parent());
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
        // The window manager places a window as it maps it. A sheet centred before then would be centred on where
        // the window was not, often the screen's corner.
        if (QWindow *handle = window->windowHandle(); handle && !handle->isExposed()) {
            handle->installEventFilter(this);
            return;
        }
        m_sheets.first()->open();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(this, &SheetQueue::showFirst, Qt::QueuedConnection);
        }
        return false;
    }

    QList<QDialog *> m_sheets;
};

} // namespace

void presentSheet(QDialog *sheet, QWidget *host)
{
    QObject::connect(sheet, &QDialog::finished, sheet, &QObject::deleteLater);
    if (!host) {
        sheet->show();
        return;
    }
    QWidget *window = host->window();
    SheetQueue &queue = SheetQueue::of(*window);
    sheet->setParent(window, sheet->windowFlags() | Qt::Dialog);
    queue.add(sheet);
}

#include "Sheet.moc"
