/*
 * Checks how message HUDs appear in a host widget, where they sit, and when they go. HUDs are
 * created directly or through showHUDMessage, whose work may only be done once the event loop
 * runs, so the tests process events before they look for the result among the host's children. A
 * HUD deletes itself when it is finished, which the tests observe through a QPointer turning null.
 */
#include "controls/QNMessageHUD.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Fonts.h"
#include "tests/controls/Pixels.h"
#include "tests/support/Support.h"

#include <QPointer>
#include <QPushButton>

#include <thread>

namespace {

class MessageHUD : public testing::Test
{
protected:
    MessageHUD()
    {
        host.resize(800, 400);
        host.show();
    }

    QNMessageHUD *show(const QString &text, HudType type = HudType::Info)
    {
        showHUDMessage(&host, text, type, false);
        QApplication::processEvents();
        // Needs at least one HUD in the host, since last() must not be called on an empty list.
        return host.findChildren<QNMessageHUD *>().last();
    }

    QWidget host;
};

} // namespace

TEST_F(MessageHUD, FadesInInItsColourAndStaysUntilClosed)
{
    const QPointer hud = show("Failed", HudType::Error);
    // Centred at the top of a host 800 wide: (800 - 500) / 2 = 150.
    EXPECT_EQ(hud->geometry(), QRect(150, 0, 500, 50));
    EXPECT_TRUE(waitUntil([&] { return picture(host).pixel(400, 3) == Colors::hudColorError.light; }));

    auto *closeButton = hud->findChild<QPushButton *>();
    closeButton->click();
    // The second click arrives while the HUD is already closing and must do no harm. The HUD is
    // still visible right after both, and gone some time later.
    closeButton->click();
    EXPECT_TRUE(hud->isVisible());
    EXPECT_TRUE(waitUntil([&] { return hud.isNull(); }));
}

TEST_F(MessageHUD, OnlyOneThatAutoDisappearsGoesByItself)
{
    QPointer<QNMessageHUD> huds[2];
    for (const bool autoDisappear : {false, true}) {
        // The flag serves as the index, 0 or 1. Both HUDs get the same short time, so the flag
        // alone decides which one goes.
        QNMessageHUD *hud = huds[autoDisappear] = new QNMessageHUD(&host);
        hud->autoDisappear = autoDisappear;
        hud->disappearTime = std::chrono::milliseconds(10);
        hud->show();
    }
    EXPECT_TRUE(waitUntil([&] { return huds[true].isNull(); }));
    EXPECT_TRUE(huds[false] && huds[false]->isVisible());
}

TEST_F(MessageHUD, CallsFromAWorkerKeepTheirOrderAndSpareOtherViews)
{
    QWidget child(&host);
    // The main thread is blocked in join and handles no events until all five calls are made. The
    // hide call must then remove "first" and "second", but neither "last", which came after it,
    // nor the message in the child view.
    std::thread([&] {
        showHUDMessage(&child, "child", HudType::Info);
        showHUDMessage(&host, "first", HudType::Info);
        showHUDMessage(&host, "second", HudType::Warning);
        hideHUDMessage(&host);
        showHUDMessage(&host, "last", HudType::Error);
    }).join();
    QApplication::processEvents();

    QStringList texts;
    // The search is recursive, so it also finds the HUD inside the child widget.
    for (const QNMessageHUD *hud : host.findChildren<QNMessageHUD *>())
        texts << hud->text;
    EXPECT_THAT(texts, testing::UnorderedElementsAre("child", "last"));
}

TEST_F(MessageHUD, ALongMessageWrapsWithinAHostOfAnyWidth)
{
    const QString unbroken(300, 'm');
    QNMessageHUD *hud = show(unbroken);
    const QFontMetrics font(Fonts::system());
    // At 360 the host is narrower than the HUD, which keeps its 500 and sticks out by 70 on both
    // sides. Its text and its close button must stay in the visible part even so.
    for (const int width : {1200, 600, 360}) {
        host.resize(width, 400);
        QApplication::processEvents();
        const QRect text = hud->textRect();
        EXPECT_GE(hud->width(), 500);
        EXPECT_NEAR(hud->geometry().center().x(), width / 2.0, 1);
        EXPECT_TRUE(hud->rect().contains(text));
        EXPECT_TRUE(host.rect().contains(text.translated(hud->pos())));
        EXPECT_TRUE(host.rect().contains(hud->findChild<QPushButton *>()->geometry().translated(hud->pos())));
        // An area at least that of the text set on one line means that the wrapped lines have room
        // and none is cut off.
        EXPECT_GE(text.width() * text.height(), font.horizontalAdvance(unbroken) * Fonts::systemSize);
    }
}
