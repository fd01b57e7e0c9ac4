#pragma once

#include "controls/Fader.h"

#include <QTextDocument>
#include <QWidget>

#include <optional>

enum class HudType { Info, Warning, Error };

std::optional<HudType> hudType(int rawValue);

/// Shows a banner at the top of the host, over any earlier ones. Both functions may be called from any thread, and
/// take effect on a later turn of the main event loop, in the order of the calls.
void showHUDMessage(QWidget *host, const QString &text, HudType type, bool autoDisappear = true);

/// Removes the host's own banners at once.
void hideHUDMessage(QWidget *host);

/// What the banners among a view's children are recognised by.
class HUDNSView : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
};

/// A banner that keeps to the top of its host, fades in when shown and deletes itself once it has faded out.
class QNMessageHUD : public HUDNSView
{
    Q_OBJECT

public:
    explicit QNMessageHUD(QWidget *host);

    // Read once, when the banner is shown.
    QString text;
    HudType type = HudType::Info;
    bool autoDisappear = false;
    std::chrono::milliseconds disappearTime{3000};

    void fadeOut();

    /// Where the message is, in the banner's coordinates.
    QRect textRect() const { return m_textRect; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    Fader m_fader{*this};
    QWidget *m_closeButton;
    QTextDocument m_message;
    QRect m_textRect;
    std::optional<HudType> m_shownType;
};
