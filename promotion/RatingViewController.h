#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

enum class RatingResponse { like, dislike };

/// The card that asks whether the user likes the application. It hides itself when it is answered or closed, and
/// while a sheet covers its window, so that the user meets one question at a time.
class RatingViewController : public QWidget
{
    Q_OBJECT

public:
    explicit RatingViewController(QWidget *parent);

    /// Shows the card above its siblings, and keeps it in the middle of this view, which is inside the card's parent.
    void showCentredOn(QWidget &view);

    void respond(RatingResponse response);

    QPushButton *const btnFeedback;
    QPushButton *const btnRating;
    QPushButton *const btnClose;
    QLabel *const lblTitle;
    std::function<void(RatingResponse)> onClickAction;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUI();
    void centre();
    void dismiss();

    QWidget *m_centredOn = nullptr;
    bool m_isAsking = false;
    bool m_isBlocked = false;
};
