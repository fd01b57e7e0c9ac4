/*
 * Wraps a FilePreview in a dialog window that takes one path at a time. Closing the window empties
 * the preview before closed() goes out, so listeners run after the clearing.
 */
#include "platform/preview/PreviewPanel.h"

#include "platform/ShownName.h"
#include "platform/preview/FilePreview.h"

#include <QFileInfo>
#include <QShortcut>
#include <QVBoxLayout>

PreviewPanel::PreviewPanel(QWidget *parent) : QWidget(parent, Qt::Dialog), m_preview(new FilePreview)
{
    setMinimumSize(320, 260);
    resize(640, 520);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    // Adding it to the layout makes the panel its parent, so the preview is deleted with the
    // panel.
    layout->addWidget(m_preview);
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Escape})
        (new QShortcut(key, this, this, &QWidget::close))->setAutoRepeat(false);
}

void PreviewPanel::showFile(const QString &path)
{
    setWindowTitle(shownName(QFileInfo(path).fileName()));
    if (path.isEmpty())
        m_preview->clear();
    else
        m_preview->showFile(path, Links::Follow);
    show();
    raise();
    activateWindow();
}

void PreviewPanel::closeEvent(QCloseEvent *)
{
    m_preview->clear();
    emit closed();
}
