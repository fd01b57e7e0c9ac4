/*
 * Builds what the two player promotions share: the pair of buttons, the labels and the decision
 * about what opening means. The constructor creates the buttons but neither places nor connects
 * them; each derived class does that in its own setup. A click on the open button reaches open(),
 * which chooses between the store page, a plain launch and a launch with the media file.
 */
#include "promotion/PlayerPromotion.h"

#include "Common/utilities/ButtonTitle.h"
#include "Common/utilities/ErrorSheets.h"
#include "Common/utilities/QNUtil.h"
#include "platform/InstalledApplications.h"
#include "platform/Localization.h"
#include "platform/Maker.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/Labels.h"
#include "platform/widgets/Painting.h"
#include "platform/widgets/Workspace.h"
#include "promotion/CloseButton.h"

#include <QDesktopServices>

namespace {

constexpr QColor playerBlue(0, 121, 252);

class PillButton : public DrawnButton
{
public:
    explicit PillButton(const QString &title) : DrawnButton(nullptr)
    {
        setText(title);
        setTitleColor(*this, Qt::white);
    }

    // The 48 leaves 24 at each side of the centred title. A title 100 wide gives 148; one 60 wide
    // would give 108 and gets the minimum of 132.
    QSize sizeHint() const override { return {std::max(132, fontMetrics().horizontalAdvance(text()) + 48), 40}; }

protected:
    void draw(QPainter &painter) const override
    {
        fillRounded(painter, rect(), height() / 2.0, isDown() ? playerBlue.darker(115) : playerBlue);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

    void drawFocus(QPainter &painter) const override { drawFocusRing(painter, rect(), height() / 2.0); }
};

} // namespace

PlayerPromotion::PlayerPromotion(QWidget *parent)
    : DarkAwareView(parent),
      btnOpen(new PillButton(
          localized(QNUtil::installedPlayerURL() ? "Promote.Button.Open"_key : "Promote.Button.Install"_key))),
      btnClose(new CloseButton)
{}

void PlayerPromotion::removeFromSuperview()
{
    // Without a parent the promotion leaves the screen at once, but the object lives until the
    // event loop runs again. That lets a click handler call this from a button's signal and still
    // use the members afterwards.
    setParent(nullptr);
    deleteLater();
}

QLabel *PlayerPromotion::makeNameLabel(int fontSize)
{
    QLabel *label = plainLabel("Marvue");
    label->setFont(Fonts::system(fontSize, QFont::DemiBold));
    return label;
}

QLabel *PlayerPromotion::makeDescriptionLabel()
{
    return secondaryLabel(localized("Promote.Player.Description"_key));
}

void PlayerPromotion::open(const std::optional<QUrl> &player, const char *storePage)
{
    if (!player)
        QDesktopServices::openUrl(Maker::address(storePage));
    else if (mediaFileURL.isEmpty())
        InstalledApplications::launch(*player);
    else
        openMediaFile(mediaFileURL, *player);
}

void PlayerPromotion::openMediaFile(const QUrl &file, const QUrl &player)
{
    if (InstalledApplications::launch(player, {file}))
        return;
    // The answer works on its own copy of the file's address and reads no member of the promotion.
    showErrorConfirmAlert(QNError::openAppError, this, /*showCancel=*/true, [file](AlertResponse response) {
        if (response == AlertResponse::firstButton)
            Workspace::open(file.toLocalFile());
    });
}

void PlayerPromotion::runCloseHandler() const
{
    if (closeHandler)
        closeHandler();
}
