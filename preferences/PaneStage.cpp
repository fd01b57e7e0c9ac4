/*
 * Swaps panes by laying a fading picture of the old pane over the new one while the height glides.
 * `showPane` starts both, and a later layout request has `fitPane` measure the current pane again.
 */
#include "preferences/PaneStage.h"

#include <QEvent>
#include <QLabel>

namespace {

constexpr std::chrono::milliseconds transition(140);

} // namespace

PaneStage::PaneStage(int width) : m_formerPane(new QLabel(this)), m_fader(*m_formerPane)
{
    setFixedWidth(width);
    // Clicks reach the new pane while the picture still covers it.
    m_formerPane->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_formerPane->hide();
    m_heightAnimation.setDuration(transition.count());
    m_heightAnimation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_heightAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &height) { setFixedHeight(height.toInt()); });
}

void PaneStage::showPane(QWidget *pane)
{
    if (pane == m_pane)
        return;
    pane->setParent(this);
    if (m_pane) {
        if (isVisible())
            fadeOut(*m_pane);
        m_pane->hide();
    }
    m_pane = pane;
    fitPane();
    pane->show();
}

bool PaneStage::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest && m_pane)
        fitPane();
    return QWidget::event(event);
}

void PaneStage::fadeOut(QWidget &pane)
{
    m_formerPane->setPixmap(pane.grab());
    m_formerPane->adjustSize();
    // The new pane is a child by now, and would otherwise lie above the picture.
    m_formerPane->raise();
    m_formerPane->show();
    m_fader.fadeTo(1, {});
    m_fader.fadeTo(0, transition, [this] { m_formerPane->hide(); });
}

void PaneStage::fitPane()
{
    m_pane->ensurePolished();
    const int paneHeight = m_pane->hasHeightForWidth() ? m_pane->heightForWidth(width()) : m_pane->sizeHint().height();
    m_pane->resize(width(), paneHeight);

    // A running animation would overwrite the height set below for a hidden stage. A visible one
    // glides on from its present height, even in mid-change.
    m_heightAnimation.stop();
    if (!isVisible())
        return setFixedHeight(paneHeight);
    m_heightAnimation.setKeyValues({{0, height()}, {1, paneHeight}});
    m_heightAnimation.start();
}
