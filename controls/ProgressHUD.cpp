/*
 * Shows a message box on top of a host, which is either the container view or a full-screen window
 * of its own. `show` makes the HUD a child of the host, sets the indicator and fades in; `hide`
 * fades out, after which `finishHiding` detaches it and cleans up. Both use one fader, so the
 * later call cancels the callback of the earlier. An event filter on the host keeps the HUD as
 * large as the host.
 */
#include "controls/ProgressHUD.h"

#include "controls/ProgressIndicatorLayer.h"
#include "controls/drawings/ProgressSymbols.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/Painting.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>

using namespace std::chrono_literals;

namespace {

constexpr auto fadeTime = 200ms;

std::unique_ptr<QWidget> makeOverlayWindow()
{
    auto window = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window->setAttribute(Qt::WA_TranslucentBackground);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    return window;
}

bool hasSymbol(ProgressHUDMode mode)
{
    using enum ProgressHUDMode;
    return mode == determinate || mode == info || mode == success || mode == error;
}

} // namespace

ProgressHUD &ProgressHUD::shared()
{
    // A container that is destroyed takes the HUD with it, and no widget may outlive the application.
    static QPointer<ProgressHUD> hud;
    if (!hud) {
        hud = new ProgressHUD;
        // Registered for each HUD made here. If it runs again after the deletion, the pointer is
        // null and nothing happens.
        qAddPostRoutine([] { delete hud; });
    }
    return *hud;
}

ProgressHUD::ProgressHUD() : m_window(makeOverlayWindow())
{
    setFont(Fonts::system(18));
    m_hideTimer.setSingleShot(true);
}

ProgressHUD::~ProgressHUD()
{
    // Members are destroyed before the QWidget base, so `m_window` would delete this HUD as its
    // child in the middle of its own destruction.
    if (parentWidget() == m_window.get())
        setHost(nullptr);
}

void ProgressHUD::show(const QString &status, ProgressHUDMode mode, QWidget *customView)
{
    setHost(chooseHost());
    m_wasEverShown = true;
    m_mode = mode;
    m_status = status;
    setAccessibleName(status);

    if (mode == ProgressHUDMode::indeterminate) {
        auto *spinner = new ProgressIndicatorLayer(style.foreground, metrics.spinnerSize);
        spinner->startAnimation();
        setIndicator(spinner);
    } else {
        setIndicator(mode == ProgressHUDMode::custom ? customView : nullptr);
    }
    // Comes after the host, mode, status and indicator are set, as the layout is computed from
    // them.
    coverHost();

    emit willAppear();
    m_useAnimation = true;
    // Qualified, because the `show` of this class hides that of the base.
    QWidget::show();
    raise();
    m_fader.fadeTo(1, fadeTime, [this] { emit didAppear(); });
}

void ProgressHUD::hide(bool animated)
{
    emit willDisappear();
    m_useAnimation = animated;
    m_hideTimer.stop();
    // Without animation the fader calls back at once, so the clean-up and its signals are done
    // before `hide` returns.
    m_fader.fadeTo(0, animated ? fadeTime : 0ms, [this] { finishHiding(); });
}

void ProgressHUD::hideDelayed(std::chrono::milliseconds delay, bool animated)
{
    // The old connection holds its own `animated`; if it stayed, one timeout would hide once for
    // every earlier call.
    m_hideTimer.disconnect(this);
    connect(&m_hideTimer, &QTimer::timeout, this, [this, animated] { hide(animated); });
    m_hideTimer.start(delay);
}

void ProgressHUD::setProgress(double progress)
{
    m_progress = progress;
    update();
}

QWidget *ProgressHUD::chooseHost()
{
    if (containerView) {
        // Otherwise the empty overlay from an earlier `show` would stay above everything.
        m_window->hide();
        return containerView;
    }
    m_window->setGeometry(QApplication::primaryScreen()->geometry());
    m_window->show();
    return m_window.get();
}

void ProgressHUD::setHost(QWidget *host)
{
    if (host == parentWidget())
        return;
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    // A change of parent also hides the widget, so showing has to come afterwards.
    setParent(host);
    if (host)
        host->installEventFilter(this);
}

void ProgressHUD::setIndicator(QWidget *indicator)
{
    // Showing the same custom view again must not delete it.
    if (indicator == m_indicator)
        return;
    if (m_indicator) {
        // Later, since a custom view may be the button that asked for this.
        m_indicator->hide();
        m_indicator->deleteLater();
    }
    m_indicator = indicator;
    if (indicator) {
        indicator->setParent(this);
        indicator->show();
    }
}

ProgressHUDLayout ProgressHUD::currentLayout() const
{
    // A painted symbol has no widget to measure, so its square is reserved here. The mode `text`
    // reserves nothing.
    const int symbolSide = hasSymbol(m_mode) ? metrics.spinnerSize : 0;
    const QSize indicatorSize = m_indicator ? m_indicator->size() : QSize(symbolSide, symbolSide);
    const QSize textSize = m_status.isEmpty() ? QSize(0, 0) : fontMetrics().size(Qt::TextSingleLine, m_status);
    return {metrics, size(), indicatorSize, textSize};
}

void ProgressHUD::coverHost()
{
    // Needs a host: `show` sets one first, and resize events are watched only on the current host.
    setGeometry(parentWidget()->rect());
    if (m_indicator)
        m_indicator->move(currentLayout().indicator.topLeft().toPoint());
    update();
}

void ProgressHUD::finishHiding()
{
    // A hide before the first `show` ends here, without the completion handler or `didDisappear`.
    if (!m_wasEverShown)
        return;
    setHost(nullptr);
    setIndicator(nullptr);
    m_status.clear();
    m_window->hide();
    // After the clean-up, so that the handler may show the HUD again.
    if (const auto handler = completionHandler)
        handler();
    emit didDisappear();
}

void ProgressHUD::paintEvent(QPaintEvent *)
{
    const ProgressHUDLayout layout = currentLayout();
    QPainter painter(this);
    if (maskType.color)
        painter.fillRect(rect(), *maskType.color);

    QColor boxColor = style.backgroud;
    // Replaces any alpha in the style's colour. It applies to the box alone, and the fade comes on
    // top of it.
    boxColor.setAlphaF(float(opacity));
    fillRounded(painter, layout.box, metrics.cornerRadius, boxColor);

    switch (m_mode) {
    case ProgressHUDMode::determinate:
        ProgressSymbols::drawRing(painter, layout.symbol, style.foreground, m_progress);
        break;
    case ProgressHUDMode::info:
        ProgressSymbols::drawInfo(painter, layout.symbol, style.foreground);
        break;
    case ProgressHUDMode::success:
        ProgressSymbols::drawSuccess(painter, layout.symbol, style.foreground);
        break;
    case ProgressHUDMode::error:
        ProgressSymbols::drawError(painter, layout.symbol, style.foreground);
        break;
    // The other modes have a child widget as indicator, or none, so no symbol is painted.
    default:
        break;
    }

    painter.setPen(style.foreground);
    painter.drawText(layout.label, int(Qt::AlignCenter) | Qt::TextSingleLine,
                     fontMetrics().elidedText(m_status, Qt::ElideRight, int(layout.label.width())));
}

void ProgressHUD::mousePressEvent(QMouseEvent *event)
{
    emit didReceiveMouseDownEvent();
    // A press that is not accepted goes on to the parent, which is the host. The mask `clear` has
    // a colour, though a transparent one, and so still stops it.
    event->setAccepted(maskType.color.has_value());
    // Goes through the timer even without a delay, so that the clean-up runs after this handler
    // has returned. It also replaces a hide that was already scheduled.
    if (dismissible)
        hideDelayed(0ms, m_useAnimation);
}

bool ProgressHUD::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Resize)
        coverHost();
    return false;
}
