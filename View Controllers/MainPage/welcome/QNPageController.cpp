/*
 * Shows tutorial pages side by side on a strip that slides behind a viewport one page wide. Arrow
 * buttons, their keys and sideways scrolling all lead to navigateTo, which sets the current page
 * and starts the slide. When the slide ends, completeTransition hides the other pages, and the
 * dots in the footer are painted from the same current page.
 */
#include "View Controllers/MainPage/welcome/QNPageController.h"

#include "View Controllers/MainPage/welcome/TutorialPages.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Painting.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QShortcut>
#include <QToolButton>
#include <QWheelEvent>

namespace {

constexpr QSize pageSize(500, 408);
/// The room beneath the pages, with a dot for each.
constexpr int footerHeight = 48;

} // namespace

QNPageController::QNPageController()
    : m_tutorialPages{new EnableContextMenuViewController, new OpenWithViewController}, m_strip(new QWidget),
      m_btnLeft(makeArrow(Qt::LeftArrow, "Welcome.Previous"_key, Qt::Key_Left, QNTutorials::finderExtension)),
      m_btnRight(makeArrow(Qt::RightArrow, "Welcome.Next"_key, Qt::Key_Right, QNTutorials::openWith))
{
    setWindowTitle(localized("Welcome.Window.title"_key));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    new QShortcut(QKeySequence::Cancel, this, this, &QWidget::close);

    auto *viewport = new QWidget;
    viewport->setFixedSize(pageSize);
    // A child is clipped to its parent, so only one page's width of the strip can be seen. Two
    // pages make it 1000 wide, with the second at x = 500.
    m_strip->setParent(viewport);
    m_strip->resize(pageSize.width() * int(m_tutorialPages.size()), pageSize.height());
    for (int index = 0; QWidget * page : std::as_const(m_tutorialPages)) {
        page->setParent(m_strip);
        page->setGeometry({QPoint(pageSize.width() * index++, 0), pageSize});
    }

    auto *layout = new QHBoxLayout(this);
    // Holds the window to what its contents need: 16 + 36 + 500 + 36 + 16 = 604 wide and 408 + 48
    // = 456 high.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(16, 0, 16, footerHeight);
    layout->setSpacing(0);
    layout->addWidget(m_btnLeft);
    layout->addWidget(viewport);
    layout->addWidget(m_btnRight);

    m_transition.setDuration(240);
    m_transition.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_transition, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &x) { m_strip->move(x.toInt(), 0); });
    connect(&m_transition, &QVariantAnimation::finished, this, &QNPageController::completeTransition);

    m_btnLeft->setEnabled(false);
    // No slide has run yet, so this gives the first focus and hides the page out of view.
    completeTransition();
}

QToolButton *QNPageController::makeArrow(Qt::ArrowType direction, TextKey name, Qt::Key key, QNTutorials destination)
{
    auto *button = new QToolButton;
    button->setArrowType(direction);
    button->setText(localized(name));
    button->setToolTip(button->text());
    // Must follow setText, which replaces a button's shortcut. A disabled arrow ignores its key as
    // well.
    button->setShortcut(key);
    button->setFixedSize(36, 36);
    connect(button, &QToolButton::clicked, this, [this, destination] { navigateTo(destination); });
    return button;
}

void QNPageController::navigateTo(QNTutorials page)
{
    if (page == m_currentPage)
        return;
    m_currentPage = page;
    // The last completeTransition hid this page, so it has to be shown before it slides in.
    m_tutorialPages[int(page)]->show();
    m_btnLeft->setEnabled(page != QNTutorials::finderExtension);
    m_btnRight->setEnabled(page == QNTutorials::finderExtension);
    update();

    // Stopping early does not emit finished, so the pages are not hidden halfway. The new slide
    // starts from where the strip is: turned back at x = -200, it runs from there to 0 without a
    // jump.
    m_transition.stop();
    m_transition.setKeyValues({{0, m_strip->x()}, {1, -pageSize.width() * int(page)}});
    m_transition.start();
}

void QNPageController::completeTransition()
{
    // A page out of sight must not take keys.
    QWidget *current = m_tutorialPages[int(m_currentPage)];
    // Focus moves before the other page is hidden; otherwise Qt would pass the focus of the hidden
    // page on to some other widget.
    current->setFocus();
    for (QWidget *page : std::as_const(m_tutorialPages))
        page->setVisible(page == current);
}

void QNPageController::wheelEvent(QWheelEvent *event)
{
    const QPoint swipe = event->angleDelta();
    // Mostly vertical scrolling is ignored. One swipe sends many events, but navigateTo returns at
    // once for those after the first, as the page is already current.
    if (qAbs(swipe.x()) > qAbs(swipe.y()))
        navigateTo(swipe.x() < 0 ? QNTutorials::openWith : QNTutorials::finderExtension);
}

void QNPageController::paintEvent(QPaintEvent *)
{
    constexpr qreal size = 8;
    constexpr qreal pitch = 16;
    const int count = int(m_tutorialPages.size());
    // Centres the row of dots in the footer. At 604 by 456 with two dots, the first is at x = (604
    // - 8 - 16) / 2 = 290 and y = 456 - 28 = 428, and the second is at x = 306.
    const QRectF first((width() - size - (count - 1) * pitch) / 2, height() - (footerHeight + size) / 2, size, size);

    QPainter painter(this);
    for (int index = 0; index < count; ++index) {
        fillRounded(painter, first.translated(index * pitch, 0), size / 2,
                    index == int(m_currentPage) ? Colors::accent : Colors::track);
    }
}
