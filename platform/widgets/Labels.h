#pragma once

#include <QLabel>

// These labels show plain text, whatever it holds, so they are safe for names from files and servers.

QLabel *plainLabel(const QString &text = {}, QWidget *parent = nullptr);

/// The large, bold line that opens a sheet or a pane. It wraps.
QLabel *headingLabel(const QString &text = {}, QWidget *parent = nullptr);

/// A small, grey explanation. It wraps.
QLabel *secondaryLabel(const QString &text = {}, QWidget *parent = nullptr);

/// Makes any label small and grey.
void makeSecondary(QLabel &label);

/// One line that is shortened rather than widen its window, with the whole text as its tool tip when it is.
class ElidingLabel : public QLabel
{
public:
    explicit ElidingLabel(const QString &text = {}, QWidget *parent = nullptr);

    /// The middle, unless set.
    void setElideMode(Qt::TextElideMode mode);
    QString elidedText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::TextElideMode m_elideMode = Qt::ElideMiddle;
};

/// The text as a title that a button shows literally; Qt would take "&" for the mark of a shortcut.
QString plainButtonTitle(QString text);

/// The text as a tool tip that shows it literally; Qt would take what looks like HTML for HTML.
QString plainToolTip(const QString &text);
