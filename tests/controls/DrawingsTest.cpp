/*
 * Checks the vector drawings at three levels: the arithmetic that fits a drawing into a target,
 * the origin an icon gets in its frame, and the pixels that come out. Most tests run a table of
 * cases through one loop and name the failing row by its index. Those that need pixels paint on a
 * transparent image, so a point that was never painted has alpha 0.
 */
#include "controls/drawings/Icons.h"
#include "controls/drawings/QNPCComponents.h"
#include "controls/drawings/Title.h"
#include "tests/controls/Pixels.h"
#include "tests/support/Support.h"

#include <cmath>
#include <functional>

using namespace QNPCComponents;

TEST(Drawings, FitIntoATarget)
{
    using enum ResizingBehavior;
    const QRectF button(0, 0, 142, 35);
    // The natural size 142 by 35 goes into 284 by 140 twice across and four times down. Fitting
    // takes the smaller factor: 284 by 70, centred at y = 20 + (140 - 70) / 2 = 55. Filling takes
    // the larger: 568 by 140, starting at x = 10 + (284 - 568) / 2 = -132. An empty target leaves
    // the natural rectangle as it is, and a negative width is normalised before fitting.
    const struct
    {
        ResizingBehavior behavior;
        QRectF natural, target, expected;
    } cases[] = {
        {aspectFit, button, {10, 20, 284, 140}, {10, 55, 284, 70}},
        {aspectFill, button, {10, 20, 284, 140}, {-132, 20, 568, 140}},
        {stretch, button, {0, 0, 71, 70}, {0, 0, 71, 70}},
        {center, {0, 0, 350, 260}, {0, 0, 100, 100}, {-125, -80, 350, 260}},
        {stretch, button, {}, button},
        {aspectFit, {142, 0, -142, 35}, {10, 20, 284, 140}, {10, 55, 284, 70}},
    };
    for (const auto &row : cases)
        EXPECT_EQ(fit(row.behavior, row.natural, row.target), row.expected) << "row " << &row - cases;

    EXPECT_EQ(resizingBehavior(3), center);
    // Numbers just outside the valid ones convert to false; they are not clamped to the nearest
    // behaviour.
    EXPECT_FALSE(resizingBehavior(4) || resizingBehavior(-1));
}

// An icon may be centred on one axis and fixed on the other. For addFiles, a frame wider by 32
// moves x by 16, from 25.5 to 41.5, while y stays 5 at twice the height. The pending icon is
// centred on both axes, so its origin turns negative in a frame smaller than itself.
TEST(Drawings, IconsArePlacedByTheirOwnRules)
{
    const struct
    {
        const Icon &icon;
        QSizeF frame;
        QPointF origin;
    } cases[] = {
        {Icons::addFiles, {68, 45}, {25.5, 5}},
        {Icons::addFiles, {100, 90}, {41.5, 5}},
        {Icons::deleteFiles, {100, 45}, {42, 6}},
        {Icons::tips, {68, 45}, {23.42, 6.42}},
        {Icons::moreTools, {68, 45}, {23.5, 10}},
        {Icons::feedback, {100, 45}, {39.5, 9}},
        {Icons::password, {68, 45}, {26, 5}},
        {Icons::settings, {100, 45}, {39.5, 6}},
        {Icons::extractAll, {63, 45}, {22, 8}},
        {Icons::extractSelected, {86, 45}, {35, 8}},
        {Icons::previewArchive, {18.95, 18.95}, {0.25, -0.32}},
        {Icons::revealCompressed, {23.5, 32}, {0.5, 0}},
        {Icons::revealExtracted, {31, 31}, {6, 6}},
        {Icons::error, {30, 30}, {5, 5}},
        {Icons::pending, {40, 40}, {9.17, 9.17}},
        {Icons::pending, {20, 20}, {-0.83, -0.83}},
    };
    // A corner away from zero shows that the origin is given in the painter's coordinates and not
    // relative to the frame.
    const QPointF corner(100, 200);
    for (const auto &row : cases)
        EXPECT_EQ(row.icon.origin({corner, row.frame}), corner + row.origin) << "row " << &row - cases;
}

TEST(Drawings, ToolbarIconsHaveTheirColoursAndHoles)
{
    // The three colours differ from one another, so an icon that took the tint in place of its own
    // green or red, or the highlighted background in place of the normal one, would be caught.
    const ToolbarLook look{.bgNormal = Qt::white, .bgHighlighted = Qt::yellow, .tintColor = Qt::blue};
    const struct
    {
        ToolbarDrawing *draw;
        QColor color;
        // The first point lies on the icon, the second where the background has to show through.
        QPoint solid, hole;
    } cases[] = {
        {drawAddFilesWithFrame, green, {28, 10}, {33, 18}},
        {drawDeleteFilesWithFrame, red, {33, 18}, {27, 6}},
        {drawTipsWithFrame, Qt::blue, {33, 16}, {26, 22}},
        {drawMoreToolsWithFrame, Qt::blue, {26, 13}, {26, 26}},
        {drawFeedbackWithFrame, Qt::blue, {27, 15}, {33, 15}},
        {drawPasswordWithFrame, Qt::blue, {28, 20}, {33, 18}},
        {drawSettingsWithFrame, Qt::blue, {33, 9}, {33, 16}},
        {drawExtractAllWithFrame, green, {38, 10}, {38, 14}},
        {drawExtractSelectedWithFrame, green, {27, 14}, {34, 19}},
    };
    for (const auto &row : cases) {
        const QImage image = picture({68, 45}, [&](QPainter &painter) { row.draw(painter, {0, 0, 68, 45}, look); });
        EXPECT_EQ(image.pixelColor(row.solid), row.color) << "row " << &row - cases;
        EXPECT_EQ(image.pixelColor(row.hole), look.bgNormal) << "row " << &row - cases;
    }
}

TEST(Drawings, IconsStartOnAWholePixelAtEveryScale)
{
    const ToolbarLook look{.bgNormal = Qt::transparent, .tintColor = Qt::blue};
    const struct
    {
        std::function<void(QPainter &)> draw;
        // Times 1.5 this still gives whole pixels: 68 by 46 becomes 102 by 69, whereas 45 rows
        // would make 67.5.
        QSize size;
        // The row to scan, in units before scaling; at 1.5, row 13 becomes pixel row int(19.5) =
        // 19.
        qreal y;
        qreal leftEdge;
    } cases[] = {
        {[&](QPainter &painter) {
             drawMoreToolsWithFrame(painter, {0, 0, 68, 45}, look);
         },
         {68, 46},
         13,
         23.5},
        // The left stem of the N, which its drawing places half a point off the pixels.
        {[](QPainter &painter) {
             drawRealCompressedFileActionWithFrame(painter, {0, 0, 40, 40}, Qt::blue);
         },
         {40, 40},
         35,
         8.5},
    };
    for (const auto &row : cases) {
        for (const qreal scale : {1.0, 1.5, 2.0}) {
            SCOPED_TRACE(testing::Message() << "row " << &row - cases << " at " << scale);
            const QImage image = picture(row.size, row.draw, scale);
            const int y = int(row.y * scale);
            int x = 0;
            // Goes right to the first pixel that is more than half opaque. It stops at the last
            // column, so a missing icon fails the checks below and does not read outside the
            // image.
            while (x < image.width() - 1 && qAlpha(image.pixel(x, y)) <= 128)
                ++x;
            // An edge that falls between two pixels would be smeared over both, and the first of
            // them would be only partly opaque.
            EXPECT_EQ(qAlpha(image.pixel(x, y)), 255);
            // At most the thin outline that some icons have.
            EXPECT_LE(qAlpha(image.pixel(x - 1, y)), 80);
            // Half a unit is the room that snapping needs: at scale 1 an edge meant for 23.5 can
            // land on 23 or on 24.
            EXPECT_NEAR(x / scale, row.leftEdge, 0.5);
        }
    }
}

TEST(Drawings, APlateIsFittedAndLeavesThePainterAsItWas)
{
    const QImage image = picture({140, 70}, [](QPainter &painter) {
        // The frame is taller than the plate's proportions, so the plate fills the width and
        // leaves a band above and below: rows 19 and 50 are plate, rows 16 and 54 stay empty.
        drawCancelSecureExtractButtonWithFrame(painter, {0, 0, 140, 70}, ResizingBehavior::aspectFit, "Cancel");
        // The state has to be checked in here, while the painter still exists. A leftover
        // transform or clip would distort whatever is drawn next.
        EXPECT_TRUE(painter.transform().isIdentity());
        EXPECT_FALSE(painter.hasClipping());
    });
    EXPECT_EQ(image.pixelColor(10, 19), slate);
    EXPECT_EQ(image.pixelColor(10, 50), slate);
    EXPECT_EQ(qAlpha(image.pixel(10, 16)) + qAlpha(image.pixel(10, 54)), 0);
}

TEST(Drawings, TheCancelPlateLooksAsEnabledAsTheSecureExtractOneBesideIt)
{
    // A pale plate under a white title is how disabled buttons look.
    const auto luminance = [](QColor color) {
        // Undoes the sRGB transfer curve, because luminance is a weighted sum of linear light and
        // not of the stored values.
        const auto linear = [](float value) {
            return value <= 0.04045F ? value / 12.92F : std::pow((value + 0.055F) / 1.055F, 2.4F);
        };
        return 0.2126F * linear(color.redF()) + 0.7152F * linear(color.greenF()) + 0.0722F * linear(color.blueF());
    };
    const auto titleContrast = [&](const std::function<void(QPainter &, const QRectF &)> &draw) {
        const QImage image =
            picture(sheetButtonSize, [&](QPainter &painter) { draw(painter, QRectF({}, sheetButtonSize)); });
        // The contrast ratio with a white title, whose luminance is 1: (1 + 0.05) / (L + 0.05). To
        // reach 4.5 the plate may have a luminance of about 0.183 at most. The sample is taken
        // near the left end, away from the title.
        return 1.05F / (luminance(image.pixelColor(10, 17)) + 0.05F);
    };
    const float cancel = titleContrast([](QPainter &painter, const QRectF &frame) {
        drawCancelSecureExtractButtonWithFrame(painter, frame, ResizingBehavior::stretch, "Cancel");
    });
    const float secureExtract = titleContrast([](QPainter &painter, const QRectF &frame) {
        drawSecureExtractButton(painter, frame, ResizingBehavior::stretch, "Secure Extract");
    });
    EXPECT_GE(cancel, secureExtract);
    EXPECT_GE(cancel, 4.5F) << "the contrast that small text needs";
}

TEST(Drawings, ATitleThatIsTooLongWrapsAndStaysInItsBox)
{
    const QRect box(20, 40, 60, 18);
    const auto title = [&](const QString &text) {
        return picture({100, 100}, [&](QPainter &painter) {
            drawTitle(painter, text, toolbarTitleAttributes(), Qt::black, box, 2);
        });
    };
    QImage image = title(QString("word ").repeated(12));
    EXPECT_NE(image, title({}));

    QPainter eraser(&image);
    // This mode makes pixels transparent whatever the brush colour. Once the box is wiped,
    // anything that remains was drawn outside it, and the image no longer equals that of an empty
    // title.
    eraser.setCompositionMode(QPainter::CompositionMode_Clear);
    eraser.fillRect(box, Qt::black);
    eraser.end();
    EXPECT_EQ(image, title({}));
}
