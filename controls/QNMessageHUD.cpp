/*
 * Shows message banners along the top edge of a host widget. A request is queued to the host's
 * thread, where a banner is created as the host's child, given its text and type, and shown. Its
 * first show event copies those values, starts the fade-in and, if asked, the timer. Placement
 * then wraps the text and stores the rectangle that painting uses, again after each resize of the
 * host. The close button and the timer both lead to the fade-out, which ends in deletion.
 */
#include "controls/QNMessageHUD.h"

#include "controls/MouseHoverSensitive.h"
#include "platform/Localization.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/Painting.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QEvent>
#include <QTimer>
#include <QtMath>

namespace {

constexpr std::chrono::milliseconds fadeTime{500};
constexpr QSize leastSize{500, 50};
constexpr int greatestWidth = 760;
constexpr int sideWidth = 50; // holds the icon on one side and the close button on the other
constexpr int textMargin = 12;
constexpr qreal cornerRadius = 6;

struct Kind
{
    const char *icon;
    AdaptiveColor color;
};

// Indexed by the value of `HudType`, so the order must stay Info, Warning, Error. `hudType` takes
// its upper limit from this table's length: 2 is accepted, 3 gives no value.
constexpr Kind kinds[] = {
    {":/images/hud_info.svg", Colors::hudColorInfo},
    {":/images/hud_warning.svg", Colors::hudColorWarning},
    {":/images/hud_error.svg", Colors::hudColorError},
};

class CloseButton : public MouseHoverSensitiveButton
{
public:
    explicit CloseButton(QWidget *parent) : MouseHoverSensitiveButton(parent)
    {
        setButtonTitle(localized("QNMessageHUD.Close"_key));
        setAutoDefault(false);
    }

protected:
    void draw(QPainter &painter) const override
    {
        if (isMoseHovering())
            fillRounded(painter, rect(), width() / 2.0, QColor(255, 255, 255, 50));
        strokeCross(painter, QRectF(rect()).center(), Qt::white);
    }

    // The same round shape as the hover look.
    void drawFocus(QPainter &painter) const override { drawFocusRing(painter, rect(), width() / 2.0); }
};

QRect centredSquare(int side, int x, int y)
{
    return {x - side / 2, y - side / 2, side, side};
}

} // namespace

std::optional<HudType> hudType(int rawValue)
{
    return rawValue >= 0 && rawValue < std::ssize(kinds) ? std::optional(HudType(rawValue)) : std::nullopt;
}

void showHUDMessage(QWidget *host, const QString &text, HudType type, bool autoDisappear)
{
    // Captures by copy, because the lambda runs after this function has returned.
    const auto show = [=] {
        auto *hud = new QNMessageHUD(host);
        hud->text = text;
        hud->type = type;
        hud->autoDisappear = autoDisappear;
        hud->show();
    };
    // With the host as context, the call runs in the host's thread, and Qt discards it if the host
    // is destroyed before its turn comes.
    QMetaObject::invokeMethod(host, show, Qt::QueuedConnection);
}

void hideHUDMessage(QWidget *host)
{
    // Looks at direct children only, so banners that belong to views nested inside the host stay.
    // Deleting them outright skips the fade.
    const auto hide = [host] { qDeleteAll(host->findChildren<HUDNSView *>(Qt::FindDirectChildrenOnly)); };
    QMetaObject::invokeMethod(host, hide, Qt::QueuedConnection);
}

QNMessageHUD::QNMessageHUD(QWidget *host) : HUDNSView(host)
{
    auto *closeButton = new CloseButton(this);
    connect(closeButton, &QPushButton::clicked, this, &QNMessageHUD::fadeOut);
    m_closeButton = closeButton;

    // A document, unlike a label, also breaks a path that has no spaces.
    m_message.setDocumentMargin(0);
    m_message.setDefaultFont(Fonts::system(Fonts::systemSize, QFont::Medium));
    // Without this, mouse events that the banner ignores would pass on to the host beneath it.
    setAttribute(Qt::WA_NoMousePropagation);
    host->installEventFilter(this);
}

void QNMessageHUD::fadeOut()
{
    // The callback belongs to `m_fader`, a member of this banner, so the deletion is left to the
    // event loop instead of destroying the fader from within its own call.
    m_fader.fadeTo(0, fadeTime, [this] {
        hide();
        deleteLater();
    });
}

void QNMessageHUD::showEvent(QShowEvent *)
{
    // Empty only until the first show. When the host is hidden and shown again, the banner gets
    // another show event, which must not restart the fade or the timer, nor announce the message
    // twice.
    if (!m_shownType) {
        m_shownType = type;
        m_message.setPlainText(text);
        setAccessibleName(text);
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);

        m_fader.fadeTo(1, fadeTime);
        if (autoDisappear)
            QTimer::singleShot(disappearTime, this, &QNMessageHUD::fadeOut);
    }
    place();
    raise();
}

void QNMessageHUD::place()
{
    const int hostWidth = parentWidget()->width();
    // Lifts the wrapping left by the previous placement; otherwise the ideal width would be
    // measured on already broken lines.
    m_message.setTextWidth(-1);
    const int wanted = qCeil(m_message.idealWidth()) + 2 * sideWidth;
    // The least width wins over the host's: a host 400 wide allows 376, yet the banner becomes 500
    // and overhangs.
    const int width = std::max(leastSize.width(), std::min({wanted, greatestWidth, hostWidth - 2 * textMargin}));

    // A narrow host cuts off both ends of the banner, so the content keeps to what is left.
    const int inset = std::max(0, width - hostWidth + 1) / 2 + sideWidth;
    // In that host the banner starts at -50 and the inset is 101 / 2 + 50 = 100, which leaves 300
    // for the text. The lower limit keeps the wrapping width positive in a very narrow host.
    const int textWidth = std::max(sideWidth, width - 2 * inset);
    m_message.setTextWidth(textWidth);
    const int textHeight = qCeil(m_message.size().height());
    const int height = std::max(leastSize.height(), textHeight + 2 * textMargin);

    setGeometry((hostWidth - width) / 2, 0, width, height);
    m_textRect = {inset, (height - textHeight) / 2, textWidth, textHeight};
    m_closeButton->setGeometry(centredSquare(26, width - inset + sideWidth / 2, height / 2));
    update();
}

void QNMessageHUD::paintEvent(QPaintEvent *)
{
    const Kind &kind = kinds[int(m_shownType.value_or(type))];
    QPainter painter(this);
    fillRounded(painter, rect(), cornerRadius, kind.color);
    QIcon(kind.icon).paint(&painter, centredSquare(22, m_textRect.left() - sideWidth / 2 + 2, height() / 2));

    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Colors::textOnAccent);
    // The document draws from its own origin, so the painter moves to the text's corner. Anything
    // in banner coordinates has to be painted before this.
    painter.translate(m_textRect.topLeft());
    m_message.documentLayout()->draw(&painter, context);
}

bool QNMessageHUD::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Resize)
        place();
    // Lets the host handle the event as well; the banner only observes it.
    return false;
}
