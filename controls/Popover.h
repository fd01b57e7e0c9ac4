#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

class QPainterPath;

/// A small window without a frame that points at something. Escape closes it; closing only hides it.
class Popover : public QWidget
{
    Q_OBJECT

public:
    enum class Behavior {
        /// Also closed by a click anywhere else.
        Transient,
        /// Stays above other windows until it is closed, and does not take the keyboard from them when it appears.
        ApplicationDefined,
    };

    explicit Popover(QWidget *parent = nullptr, Behavior behavior = Behavior::Transient);

    QWidget *content() const { return m_content; }

    /// Takes the widget over and deletes the one before. The popover is as large as its content asks.
    void setContent(QWidget *content);

    /// Shows it at that edge of the anchor, top or bottom, or at the other when the screen has no room there.
    void showAt(const QWidget &anchor, Qt::Edge preferredEdge = Qt::BottomEdge);

    /// The anchor is in global coordinates. With an empty one it appears in the screen's top right corner.
    void showAt(const QRect &anchor, Qt::Edge preferredEdge = Qt::BottomEdge);

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QPainterPath outline() const;
    void updateShape();

    QPointer<QWidget> m_content;
    /// The tip of the arrow, if there is one.
    std::optional<QPoint> m_tip;
};
