#pragma once

#include "platform/Localization.h"

#include <QVariantAnimation>
#include <QWidget>

class QToolButton;

enum class QNTutorials { finderExtension, openWith };

/// The welcome window: the tutorial's pages on a strip that the arrows, the arrow keys or a swipe move sideways.
class QNPageController : public QWidget
{
    Q_OBJECT

public:
    QNPageController();

protected:
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QToolButton *makeArrow(Qt::ArrowType direction, TextKey name, Qt::Key key, QNTutorials destination);
    void navigateTo(QNTutorials page);
    void completeTransition();

    QList<QWidget *> m_tutorialPages;
    QNTutorials m_currentPage = QNTutorials::finderExtension;
    QWidget *m_strip;
    QToolButton *m_btnLeft;
    QToolButton *m_btnRight;
    QVariantAnimation m_transition;
};
