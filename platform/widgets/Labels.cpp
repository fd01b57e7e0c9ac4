/*
 * Makes labels that take their text literally, and one label that elides its text to the width it
 * has. The eliding label measures and paints for itself, and `elidedText()` decides both what is
 * painted and whether a tool tip is due.
 */
#include "platform/widgets/Labels.h"

#include "platform/widgets/Fonts.h"

#include <QHelpEvent>
#include <QStylePainter>
#include <QToolTip>

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Under the default, AutoText, a name such as "<b>x</b>" would be shown as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QLabel *headingLabel(const QString &text, QWidget *parent)
{
    QLabel *label = plainLabel(text, parent);
    label->setFont(Fonts::system(Fonts::headingSize, QFont::DemiBold));
    label->setWordWrap(true);
    return label;
}

QLabel *secondaryLabel(const QString &text, QWidget *parent)
{
    QLabel *label = plainLabel(text, parent);
    makeSecondary(*label);
    label->setWordWrap(true);
    return label;
}

void makeSecondary(QLabel &label)
{
    label.setFont(Fonts::system(Fonts::smallSize));
    label.setForegroundRole(QPalette::PlaceholderText);
}

ElidingLabel::ElidingLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ElidingLabel::setElideMode(Qt::TextElideMode mode)
{
    m_elideMode = mode;
    // The size hints do not depend on the mode, so a repaint is enough.
    update();
}

QString ElidingLabel::elidedText() const
{
    return fontMetrics().elidedText(text().replace('\n', ' '), m_elideMode, contentsRect().width());
}

QSize ElidingLabel::sizeHint() const
{
    // Eliding measures in fractions of a pixel, so the rounded width may be just too small.
    const int longestWanted = 30 * fontMetrics().height();
    const int width = std::min(fontMetrics().horizontalAdvance(text()) + 1, longestWanted);
    // Letters of other scripts come from fonts with taller lines, which would push the lowest strokes out.
    const int height =
        std::max(fontMetrics().height(), fontMetrics().boundingRect({}, Qt::TextSingleLine, text()).height());
    return QSize(width, height).grownBy(contentsMargins());
}

QSize ElidingLabel::minimumSizeHint() const
{
    // No least width, so that a layout can squeeze the label and the text is elided.
    return {0, sizeHint().height()};
}

bool ElidingLabel::event(QEvent *event)
{
    // A tool tip set by the caller takes precedence. A text with line breaks gets the tip even if
    // it fits, because eliding turns the breaks into spaces.
    if (event->type() != QEvent::ToolTip || !toolTip().isEmpty() || elidedText() == text())
        return QLabel::event(event);
    QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), plainToolTip(text()), this);
    return true;
}

void ElidingLabel::paintEvent(QPaintEvent *)
{
    // The role is passed on because `makeSecondary()` sets the colour through it.
    QStylePainter(this).drawItemText(contentsRect(), int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(),
                                     elidedText(), foregroundRole());
}

QString plainButtonTitle(QString text)
{
    // "R&D" becomes "R&&D", which Qt draws as "R&D".
    return text.replace('&', "&&");
}

QString plainToolTip(const QString &text)
{
    // The paragraph makes Qt read the tip as rich text, where the escaped characters show as
    // themselves; pre-wrap keeps line breaks and runs of spaces.
    return "<p style='white-space:pre-wrap'>" + text.toHtmlEscaped() + "</p>";
}
