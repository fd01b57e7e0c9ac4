#include "platform/widgets/Appearance.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Labels.h"
#include "platform/widgets/Look.h"
#include "tests/support/SessionBus.h"
#include "tests/support/Support.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <cmath>

namespace {

// The order matters, as the values travel over the bus as plain numbers: 0 for no preference, 1
// for dark, 2 for light.
enum Scheme : uint { NoPreference, PreferDark, PreferLight };

/// A desktop portal that prefers dark.
class Portal : public QDBusVirtualObject
{
public:
    Portal()
    {
        // The object is registered before the name, so whoever sees the service appear can already
        // call it.
        m_bus.registerVirtualObject(path, this);
        m_bus.registerService("org.freedesktop.portal.Desktop");
    }

    // The connection is closed by its name, so a later Portal opens a new one instead of getting
    // this one back.
    ~Portal() override { QDBusConnection::disconnectFromBus(m_bus.name()); }

    void announce(Scheme scheme)
    {
        m_bus.send(QDBusMessage::createSignal(path, "org.freedesktop.portal.Settings", "SettingChanged")
                   << "org.freedesktop.appearance"
                   << "color-scheme" << wrapped(uint(scheme)));
    }

private:
    static constexpr auto path = "/org/freedesktop/portal/desktop";
    static QVariant wrapped(const QVariant &value) { return QVariant::fromValue(QDBusVariant(value)); }

    QString introspect(const QString &) const override { return {}; }

    bool handleMessage(const QDBusMessage &call, const QDBusConnection &bus) override
    {
        // Read answers with a variant inside a variant, whereas the signal carries a single one,
        // hence the double wrapping. For other calls the result is false, which tells Qt that the
        // message was not handled.
        return call.member() == "Read" &&
               call.arguments() == QVariantList{"org.freedesktop.appearance", "color-scheme"} &&
               bus.send(call.createReply(wrapped(wrapped(uint(PreferDark)))));
    }

    // A connection of its own, apart from the shared session connection, lets the portal act as
    // another party on the bus. It opens on construction, so the bus must be running by then.
    QDBusConnection m_bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "portal");
};

// The contrast ratio of the web accessibility guidelines, from 1 for equal colours to 21 for black
// on white: (1 + 0.05) / (0 + 0.05).
double contrast(QRgb first, QRgb second)
{
    const auto luminance = [](QRgb color) {
        const auto linear = [](int value) {
            // Undoes the sRGB curve for a channel from 0 to 255. The divisor is 12.92 * 255, so a
            // value of 10 gives about 0.003.
            return value <= 10 ? value / 3294.6 : std::pow((value / 255.0 + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(color)) + 0.7152 * linear(qGreen(color)) + 0.0722 * linear(qBlue(color)) + 0.05;
    };
    const double ratio = luminance(first) / luminance(second);
    // Taking the larger of the ratio and its inverse makes the order of the two colours
    // irrelevant.
    return std::max(ratio, 1 / ratio);
}

} // namespace

TEST(Appearance, OpenWindowsFollowThePortal)
{
    // Declared before the portal, which connects to it, and therefore destroyed after it.
    const SessionBus bus;
    Portal portal;
    installLook();
    QWidget window;
    const auto waitForBackground = [&](QRgb color) {
        return waitUntil([&] { return window.palette().color(QPalette::Window).rgb() == color; });
    };

    // Nothing has been announced yet, so this dark can only come from the portal's answer to Read.
    EXPECT_TRUE(waitForBackground(Colors::windowBackground.dark));
    portal.announce(PreferLight);
    EXPECT_TRUE(waitForBackground(Colors::windowBackground.light));
    portal.announce(PreferDark);
    EXPECT_TRUE(waitForBackground(Colors::windowBackground.dark));
    // Comes after dark on purpose: without a preference the windows have to turn light, not stay
    // as they were.
    portal.announce(NoPreference);
    EXPECT_TRUE(waitForBackground(Colors::windowBackground.light));
}

TEST(Appearance, WithoutABusTheDesktopsPaletteDecides)
{
    QApplication::setPalette(QPalette(QColor(40, 40, 40)));
    installLook();
    EXPECT_TRUE(Appearance::shared().isDark());
}

TEST(Appearance, TheEnvironmentOverridesTheDesktop)
{
    qputenv("VELMO_APPEARANCE", "dark");
    EXPECT_TRUE(Appearance::shared().isDark());
}

TEST(Appearance, TextIsReadableOnItsBackground)
{
    using namespace Colors;
    // Each row is a foreground and the background it is drawn on.
    const std::pair<AdaptiveColor, AdaptiveColor> pairs[] = {
        {text, controlBackground},
        {text, cellSelectionBgColor},
        {secondaryText, windowBackground},
        {secondaryText, cellSelectionBgColor},
        {errorText, windowBackground},
        {accentText, windowBackground},
        {toolbarTextColor, windowBackground},
        {dropTargetInstructionTextColor, windowBackground},
        {textOnAccent, accentFill},
        {textOnAccent, hudColorInfo},
        {textOnAccent, hudColorWarning},
        {textOnAccent, hudColorError},
    };
    for (const auto &pair : pairs) {
        // 4.5 is the guidelines' minimum for text of normal size. The row number is the distance
        // from the start of the array, which works because pair is a reference into it.
        EXPECT_GE(contrast(pair.first.light, pair.second.light), 4.5) << "row " << &pair - pairs;
        EXPECT_GE(contrast(pair.first.dark, pair.second.dark), 4.5) << "row " << &pair - pairs;
    }
}

TEST(Look, AScrollBarsHandleCanBeDraggedToTheEndOfAHugeList)
{
    installLook();
    QScrollBar bar(Qt::Vertical);
    // At this range one pixel of the 300 stands for more than seven million values, so a small
    // rounding error or an overflow would miss the end.
    bar.setRange(0, std::numeric_limits<int>::max());
    bar.resize(12, 300);
    bar.show();
    QTest::mousePress(&bar, Qt::LeftButton, {}, {6, 5});
    QTest::mouseMove(&bar, {6, 299});
    EXPECT_EQ(bar.value(), bar.maximum());
}

TEST(Look, AFocusMarkShowsForTheKeyboardAndGoesAtAClick)
{
    installLook();
    // On the current cell, or around the current row.
    for (const bool marksRow : {false, true}) {
        SCOPED_TRACE(marksRow ? "row" : "cell");
        QWidget window;
        auto *field = new QLineEdit(&window);
        auto *list = new QTreeView(&window);
        QStandardItemModel model(3, 2);
        for (int row = 0; row < 3; ++row)
            model.setItem(row, 0, new QStandardItem(QString("name %1").arg(row)));
        list->setModel(&model);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setAllColumnsShowFocus(marksRow);
        list->setGeometry(0, 30, 300, 200);
        window.resize(300, 230);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Looks for a single pixel of exactly the ring's colour anywhere in the list's viewport.
        const auto showsFocusMark = [&] {
            const QImage cells = list->viewport()->grab().toImage();
            for (int y = 0; y < cells.height(); ++y) {
                for (int x = 0; x < cells.width(); ++x) {
                    if (cells.pixel(x, y) == Colors::focusRing.color().rgb())
                        return true;
                }
            }
            return false;
        };

        field->setFocus();
        // Focus has to arrive by a key press here, since the mark depends on the keyboard being
        // used.
        QTest::keyClick(field, Qt::Key_Tab);
        ASSERT_TRUE(list->hasFocus());
        list->setCurrentIndex(model.index(1, 0));
        // Clears the selection but keeps the current index, so the mark is tested without a
        // selected row behind it.
        list->clearSelection();
        EXPECT_TRUE(showsFocusMark());

        // A click on a name, and one beside the rows that leaves nothing selected.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model.index(2, 0)).center());
        // Five pixels above the lower edge lies below the three rows. The click empties the
        // selection, while the row clicked before stays current.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, {150, list->viewport()->height() - 5});
        EXPECT_EQ(list->currentIndex(), model.index(2, 0));
        EXPECT_TRUE(list->selectionModel()->selection().isEmpty());
        EXPECT_FALSE(showsFocusMark());

        // Leaving and returning by keyboard must bring the mark back, though the current row has
        // not changed.
        QTest::keyClick(list, Qt::Key_Backtab);
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_TRUE(showsFocusMark());
    }
}

TEST(Labels, AnElidingLabelShortensOnlyWhatDoesNotFit)
{
    ElidingLabel label("<b>holiday</b> photos 2026.zip");
    label.adjustSize();
    // At its preferred width the label must leave the text alone.
    EXPECT_EQ(label.elidedText(), label.text());
    label.resize(label.width() / 2, label.height());
    // The tag has to survive as ordinary characters, and the ellipsis must fall in the middle, so
    // that the file's extension stays visible.
    EXPECT_THAT(label.elidedText().toStdString(), testing::MatchesRegex("<b>.*….*zip"));
}

TEST(Labels, AnElidingLabelShowsAllOfANameInSeveralScripts)
{
    // Counts the dark pixels, which a rendering cut short has fewer of.
    const auto inkOf = [](const QImage &image) {
        qsizetype ink = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                ink += qGray(image.pixel(x, y)) < 128;
        }
        return ink;
    };
    // Other scripts come from fonts whose lines are taller, and the underscores lie lowest.
    for (const QString text : {"a________.zip", "a________文.zip", "a________ü文.zip"}) {
        ElidingLabel label(text);
        label.setAutoFillBackground(true);
        label.setPalette(QPalette(Qt::black, Qt::white));
        label.resize(label.sizeHint());

        // The reference is drawn with the same font on a canvas with room to spare on all sides,
        // so nothing of it is cut off.
        QImage whole(label.width() + 20, label.height() * 3, QImage::Format_RGB32);
        whole.fill(Qt::white);
        QPainter painter(&whole);
        painter.setFont(label.font());
        painter.drawText(whole.rect(), Qt::AlignCenter | Qt::TextSingleLine, text);
        painter.end();
        // A tenth less ink is tolerated for small differences in rendering: 1000 dark pixels in
        // the reference ask for 900 in the label.
        EXPECT_GE(inkOf(label.grab().toImage()), inkOf(whole) * 9 / 10) << text.toStdString();
    }
}

TEST(Look, AnAlertShowsAllOfALongMessage)
{
    installLook();
    QMessageBox alert(QMessageBox::Warning, {}, QString("A few words. ").repeated(12));
    alert.show();
    // This is the object name that QMessageBox itself gives to the label with its text.
    const auto &message = *alert.findChild<QLabel *>("qt_msgbox_label");
    EXPECT_TRUE(message.wordWrap());
    // A label lower than its wrapped text needs at this width would cut off the last lines.
    EXPECT_GE(message.height(), message.heightForWidth(message.width()));
}
