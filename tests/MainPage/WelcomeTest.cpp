/*
 * Walks through the two welcome pages with the arrow buttons and the keyboard and checks which
 * page is shown, which arrows are enabled and when the window closes. After each turn the test
 * waits for the page to settle before it goes on.
 */
#include "View Controllers/MainPage/welcome/QNPageController.h"
#include "View Controllers/MainPage/welcome/TutorialPages.h"
#include "tests/support/Input.h"
#include "tests/support/Support.h"

#include <QDialog>
#include <QToolButton>

namespace {

/// Waits until this page alone is shown.
template <typename Page>
bool settlesOn(const QWidget &window)
{
    return waitUntil([&] {
        return std::ranges::all_of(window.findChildren<TutorialPage *>(), [](TutorialPage *page) {
            // A page that is still partly clipped or covered has a visible region smaller than its
            // rectangle, so the wait lasts until the wanted page is in full view and the others
            // are hidden.
            return qobject_cast<Page *>(page) ? page->visibleRegion() == page->rect() : !page->isVisible();
        });
    });
}

QStringList enabledArrows(const QWidget &window)
{
    QStringList names;
    for (const QToolButton *arrow : window.findChildren<QToolButton *>()) {
        if (arrow->isEnabled())
            names << arrow->text();
    }
    return names;
}

} // namespace

TEST(Welcome, LeafsThroughBothPagesAndEndsOnlyOnTheLast)
{
    QNPageController window;
    window.show();
    // Comparing the whole list also proves that the other arrow is disabled.
    EXPECT_EQ(enabledArrows(window), QStringList{"Next page"});

    clickButton(window, "Welcome.Next"_key);
    EXPECT_TRUE(settlesOn<OpenWithViewController>(window));
    EXPECT_EQ(enabledArrows(window), QStringList{"Previous page"});

    clickButton(window, "Welcome.Previous"_key);
    EXPECT_TRUE(settlesOn<EnableContextMenuViewController>(window));
    EXPECT_EQ(enabledArrows(window), QStringList{"Next page"});

    // Return presses the button of the first page, which opens a dialog. The second Return closes
    // that dialog, and the window must survive it.
    pressIn(window, Qt::Key_Return);
    pressIn(waitForWindow<QDialog>(), Qt::Key_Return);
    EXPECT_FALSE(visibleWindow<QDialog>());
    EXPECT_TRUE(window.isVisible());

    clickButton(window, "Welcome.Next"_key);
    clickButton(window, "Welcome.OpenWith.btn"_key);
    EXPECT_FALSE(window.isVisible());
}
