/*
 * Checks the buttons, the drop target and the colours of the controls by drawing them into images
 * and comparing single pixels or whole pictures. Pointer and keyboard tests show a real window and
 * send input through its window handle, while the drop tests hand events straight to the widget.
 * Language and appearance are shared by the whole process, so the tests set them first and then
 * look at what the widgets draw or report.
 */
#include "controls/DarkAwareView.h"
#include "controls/PlateButtons.h"
#include "controls/QNDropTargeButton.h"
#include "controls/QNInlineButton.h"
#include "controls/QNNSTableRowView.h"
#include "controls/QNRoundTexuredButton.h"
#include "controls/RowIcons.h"
#include "controls/ToolbarButtons.h"
#include "platform/Localization.h"
#include "platform/widgets/Appearance.h"
#include "platform/widgets/Fonts.h"
#include "tests/controls/Pixels.h"
#include "tests/support/Support.h"

#include <QAccessible>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

TEST(Buttons, AToolbarButtonLightsUpUnderThePointer)
{
    QWidget window;
    window.setGeometry(100, 100, 200, 100);
    AddFileButton button(&window);
    button.setButtonTitle("Add");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 60'000));
    // The sample is near the left edge, clear of icon and title, so its alpha is that of the
    // background alone: 0 unless the button is lit.
    const auto backgroundAlpha = [&] { return qAlpha(picture(button).pixel(5, 20)); };
    const int lit = Colors::toolbarBgColorHighlighted.color().alpha();

    // The pointer first goes to a spot beside the button, so that the next move is certain to
    // enter it.
    QTest::mouseMove(window.windowHandle(), {150, 80});
    QTest::mouseMove(window.windowHandle(), {30, 20});
    EXPECT_EQ(backgroundAlpha(), lit);
    QTest::mouseMove(window.windowHandle(), {150, 80});
    EXPECT_EQ(backgroundAlpha(), 0);

    QTest::mouseMove(window.windowHandle(), {30, 20});
    // The pointer is still over the button here, so the light has to go out without any leave
    // event.
    button.setMoseHovering(false);
    EXPECT_EQ(backgroundAlpha(), 0);
}

TEST(Buttons, AToolbarButtonWidensForItsTitle)
{
    SettingsButton button;
    button.setButtonTitle("Go");
    // A short title does not shrink the button below 68 by 45. A long one sets the width itself:
    // the advance of its text plus 20.
    EXPECT_EQ(button.sizeHint(), QSize(68, 45));
    button.setButtonTitle("A rather long title for a button");
    EXPECT_EQ(button.sizeHint().width(), QFontMetrics(Fonts::title(10)).horizontalAdvance(button.buttonTitle()) + 20);
}

// Walks through the buttons with Tab and presses Space on each. A button passes if focus changes
// its picture, Space clicks it exactly once and it has a name for assistive technology.
TEST(Buttons, EveryKindWorksFromTheKeyboardAndHasAName)
{
    QWidget window;
    auto *tips = new TipsButton;
    tips->setButtonTitle("Tips");
    const QList<QPushButton *> buttons{tips,
                                       new CompressButton,
                                       new SecureExtractButton,
                                       new QNDropTargeButton,
                                       new RevealExtractedButton,
                                       QNRoundTexuredButton::confirming("OK"),
                                       new QNInlineButton("More")};
    auto *layout = new QHBoxLayout(&window);
    // This extra button comes first in the tab order and takes the initial focus, so that the
    // first Tab lands on the first button of the list and each further one on the next.
    layout->addWidget(new QPushButton);
    for (QPushButton *button : buttons)
        layout->addWidget(button);
    window.show();
    // Keys reach the focus widget only in an active window, so being exposed would not be enough.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 60'000));

    for (QPushButton *button : buttons) {
        SCOPED_TRACE(buttons.indexOf(button));
        // Has to be taken before the Tab, as it is what the focused picture is compared with.
        const QImage unfocused = picture(*button);
        const QSignalSpy clicks(button, &QPushButton::clicked);
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        EXPECT_NE(picture(*button), unfocused);
        QTest::keyClick(window.windowHandle(), Qt::Key_Space);
        EXPECT_EQ(clicks.count(), 1);
        EXPECT_NE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), "");
    }
}

TEST(Buttons, DrawnTitlesFitTheirBoxesInEveryLanguage)
{
    for (const QString &language : Localization::languages()) {
        Localization::setLanguage(language);
        const QFontMetrics footer(Fonts::title(Fonts::systemSize));
        // The buttons are built anew for each language, after it has been set, so the width
        // measured is that of the title in that language. The limits are exclusive: a title
        // exactly 88 wide fails.
        EXPECT_LT(footer.horizontalAdvance(CompressButton().text()), 88);
        EXPECT_LT(footer.horizontalAdvance(ExtractButton().text()), 79);
        EXPECT_LT(QFontMetrics(Fonts::title(15)).horizontalAdvance(QNDropTargeButton().buttonTitle()), 350);
    }
}

TEST(Buttons, TheDropTargetSaysTheSameWithItsLigaturesInEveryLanguage)
{
    for (const QString &language : Localization::languages()) {
        Localization::setLanguage(language);
        const QString title = QNDropTargeButton().buttonTitle();
        EXPECT_EQ(title, u"Drag and drop \uFB01les here or click to add \uFB01les"_qs) << language.toStdString();
        // The title has 44 characters. Both ligatures take three bytes in UTF-8 and the other
        // characters one, so the size is 42 + 2 * 3 = 48. Spelling out "fi" would give 46 and
        // fail.
        EXPECT_EQ(title.toUtf8().size(), 48);
    }
}

TEST(Buttons, AFooterButtonFollowsTheLanguage)
{
    // The button exists before the language changes and is not touched afterwards, so a title
    // fixed at construction would give the same picture twice.
    CompressButton button;
    button.adjustSize();
    const QImage english = picture(button);
    EXPECT_EQ(english.pixelColor(10, 17), QNPCComponents::green);
    Localization::setLanguage("zh-Hans");
    EXPECT_NE(picture(button), english);
}

TEST(Buttons, AnInlineButtonsColourGoesWithItsTitle)
{
    QNInlineButton plain("Other");
    QNInlineButton button("Title");
    // Both get the same size, since pictures of different sizes would never be equal.
    plain.resize(80, 24);
    button.resize(80, 24);
    const QImage uncoloured = picture(button);
    button.setTitleColor(Qt::red);
    EXPECT_NE(picture(button), uncoloured);
    // A new title drops the colour set for the old one. Otherwise this button would still be red
    // and differ from the one that never had a colour.
    button.setText("Other");
    EXPECT_EQ(picture(button), picture(plain));
}

TEST(DropTarget, TakesLocalFilesAsACopyAndLightsUpMeanwhile)
{
    QNDropTargeButton target;
    target.resize(700, 260);
    const QSignalSpy drops(&target, &QNDropTargeButton::filesDropped);
    const auto borderIsGreen = [&] {
        // The target is 700 wide, so 175 on either side leaves 350 in the middle. The sample lies
        // 5 inside that part, on its top edge.
        const QColor border = picture(target).pixelColor(175 + 5, 0);
        return border.green() > border.blue();
    };
    QMimeData data;
    // The event carries the address of the shared data, so each setUrls call above decides what
    // the next drag offers.
    const auto enter = [&](Qt::DropActions actions) {
        // Shift makes Qt propose a move. An accepted drop that ends as a copy therefore shows that
        // the target chose the action itself.
        QDragEnterEvent event({10, 10}, actions, &data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(&target, &event);
        return event.isAccepted();
    };
    const Qt::DropActions moveOrCopy = Qt::MoveAction | Qt::CopyAction;

    data.setUrls({QUrl("https://files.example/a.zip")});
    EXPECT_FALSE(enter(moveOrCopy));
    // One local file among the addresses is enough for the drag to be taken, but not when the
    // source allows nothing except a move.
    data.setUrls({QUrl("https://files.example/a.zip"), QUrl::fromLocalFile("/files/b #1.zip")});
    EXPECT_FALSE(enter(Qt::MoveAction));
    EXPECT_FALSE(borderIsGreen());

    EXPECT_TRUE(enter(moveOrCopy));
    EXPECT_TRUE(borderIsGreen());
    QDragLeaveEvent leave;
    QApplication::sendEvent(&target, &leave);
    EXPECT_FALSE(borderIsGreen());

    // The leave event ended the first drag, so the drop needs an enter event of its own before it.
    EXPECT_TRUE(enter(moveOrCopy));
    QDropEvent drop({10, 10}, moveOrCopy, &data, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(&target, &drop);
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    EXPECT_FALSE(borderIsGreen());
    ASSERT_EQ(drops.count(), 1);
    // The web address is left out, and the blank and the "#" arrive as part of the path, not as an
    // escape or a fragment.
    EXPECT_EQ(drops[0][0].toStringList(), QStringList{"/files/b #1.zip"});
}

TEST(Colours, FollowTheAppearance)
{
    DarkAwareView view;
    view.resize(10, 10);
    // Without a colour the view paints nothing, so that what lies beneath shows through.
    EXPECT_EQ(qAlpha(picture(view).pixel(5, 5)), 0);
    view.setBgColor(Colors::contentBackground);

    QListWidget list;
    list.setItemDelegate(new QNNSTableRowView(&list));
    list.addItem("row");
    list.setCurrentRow(0);
    list.resize(200, 100);

    // The same view and list serve for both appearances. The view got its colour before the
    // switch, so it has to resolve light or dark when it paints.
    for (const bool isDark : {true, false}) {
        Appearance::shared().setDarkOverride(isDark);
        const auto value = [&](AdaptiveColor color) { return isDark ? color.dark : color.light; };
        const auto iconPixel = [](RowIcon icon, int x, int y) {
            return picture({40, 40},
                           [&](QPainter &painter) {
                               drawRowIcon(painter, {0, 0, 40, 40}, icon);
                           })
                .pixel(x, y);
        };
        EXPECT_EQ(picture(view).pixel(5, 5), value(Colors::contentBackground));
        // This point is in the selected first row, to the right of its short text, where only the
        // selection colour is drawn.
        EXPECT_EQ(picture(list).pixel(150, 8), value(Colors::cellSelectionBgColor));
        EXPECT_EQ(iconPixel(RowIcon::revealExtracted, 20, 20), value(Colors::actionButtonTint));
        EXPECT_EQ(iconPixel(RowIcon::revealCompressed, 20, 16), value(Colors::actionButtonTint));
        // These three icons have fixed colours, so the same value is expected in the light and in
        // the dark appearance.
        EXPECT_EQ(iconPixel(RowIcon::error, 20, 17), QNPCComponents::red.rgb());
        EXPECT_EQ(iconPixel(RowIcon::pending, 19, 17), QNPCComponents::amber.rgb());
        EXPECT_EQ(iconPixel(RowIcon::revealIncomplete, 20, 27), QNPCComponents::orange.rgb());
    }
}
