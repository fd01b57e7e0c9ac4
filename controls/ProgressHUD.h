#pragma once

#include "controls/Fader.h"
#include "controls/ProgressHUDLayout.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

struct ProgressHUDStyle
{
    static ProgressHUDStyle light() { return {Qt::black, Qt::white}; }
    static ProgressHUDStyle dark() { return {QColor(242, 242, 242), Qt::black}; }
    static ProgressHUDStyle custom(const QColor &foreground, const QColor &backgroud)
    {
        return {foreground, backgroud};
    }

    QColor foreground;
    QColor backgroud;
};

/// What covers the area around the box. Every mask but `none` also keeps clicks from the host.
struct ProgressHUDMaskType
{
    static ProgressHUDMaskType none() { return {}; }
    static ProgressHUDMaskType clear() { return {Qt::transparent}; }
    static ProgressHUDMaskType black() { return {QColor(0, 0, 0, 153)}; }
    static ProgressHUDMaskType custom(const QColor &color) { return {color}; }

    std::optional<QColor> color;
};

enum class ProgressHUDMode { custom, indeterminate, determinate, info, success, error, text };

/// A translucent box with a spinner, ring or symbol and one line of text, over a view or over the whole screen.
class ProgressHUD : public QWidget
{
    Q_OBJECT

public:
    static ProgressHUD &shared();

    ProgressHUD();
    ~ProgressHUD() override;

    // These take effect at the next `show`.
    ProgressHUDStyle style = ProgressHUDStyle::light();
    ProgressHUDMaskType maskType = ProgressHUDMaskType::none();
    ProgressHUDMetrics metrics;
    qreal opacity = 0.9;
    bool dismissible = false;

    /// Without one, the HUD covers the screen. While it is shown, the HUD is a child of this view.
    QPointer<QWidget> containerView;

    /// Runs after every hide.
    std::function<void()> completionHandler;

    /// For callers that schedule `hideDelayed`; the HUD does not read them.
    std::chrono::milliseconds minimumDismissTimeInterval{2000};
    std::chrono::milliseconds maximumDismissTimeInterval{5000};

    /// `customView` is the indicator of the mode `custom`. The HUD deletes it when it is no longer shown.
    void show(const QString &status, ProgressHUDMode mode, QWidget *customView = nullptr);
    void hide(bool animated);

    /// Takes the place of an earlier delayed hide.
    void hideDelayed(std::chrono::milliseconds delay, bool animated = true);

    /// From 0 to 1, for the mode `determinate`.
    double progress() const { return m_progress; }
    void setProgress(double progress);

    ProgressHUDMode mode() const { return m_mode; }
    QString status() const { return m_status; }
    QWidget *indicator() const { return m_indicator; }

signals:
    void willAppear();
    void didAppear();
    void willDisappear();
    void didDisappear();
    void didReceiveMouseDownEvent();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *chooseHost();
    void setHost(QWidget *host);
    void setIndicator(QWidget *indicator);
    ProgressHUDLayout currentLayout() const;
    void coverHost();
    void finishHiding();

    ProgressHUDMode m_mode = ProgressHUDMode::indeterminate;
    QString m_status;
    double m_progress = 0;
    QPointer<QWidget> m_indicator;
    bool m_useAnimation = true;
    bool m_wasEverShown = false;
    Fader m_fader{*this};
    QTimer m_hideTimer;
    std::unique_ptr<QWidget> m_window;
};
