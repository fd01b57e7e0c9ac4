// Renders every control in each state, light beside dark, to one picture. It needs no display.
// Usage: [QT_SCALE_FACTOR=1.5] controls-gallery PICTURE.png [LANGUAGE]

#include "controls/DarkAwareView.h"
#include "controls/MouseHoverSensitive.h"
#include "controls/PlateButtons.h"
#include "controls/ProgressHUD.h"
#include "controls/QNDropTargeButton.h"
#include "controls/QNInlineButton.h"
#include "controls/QNMessageHUD.h"
#include "controls/QNNSTableRowView.h"
#include "controls/QNRoundTexuredButton.h"
#include "controls/RowIcons.h"
#include "controls/SpinningProgressIndicatorLayer.h"
#include "controls/ToolbarButtons.h"
#include "platform/Localization.h"
#include "platform/widgets/Appearance.h"
#include "platform/widgets/Labels.h"
#include "platform/widgets/Look.h"

#include <QTest>
#include <QtWidgets>

namespace {

// `normal` means enabled, with neither the pointer nor the focus on the control.
enum class State { normal, hovered, focused, disabled };
constexpr State allStates[] = {State::normal, State::hovered, State::focused, State::disabled};

/// Snapshots of widgets, set out like the words of a text.
class Page
{
public:
    // In device-independent pixels. Lines wrap at the width, but the height is fixed, so new rows
    // may call for a larger one.
    static constexpr QSize size{960, 1850};

    explicit Page(QPainter &painter) : m_painter(painter)
    {
        // Uses the colour of the appearance in force, so the appearance must be set before a page
        // is made.
        painter.fillRect(QRect({}, size), Colors::windowBackground.color());
    }

    // Goes by the lowest edge so far, not by the cursor, so a second call with nothing added in
    // between changes nothing.
    void newLine() { m_cursor = {gap, m_bottom + gap}; }

    void add(const QPixmap &pixmap)
    {
        // At scale 1.5 an image of 150 pixels takes up 100 units here.
        const QSize extent = pixmap.deviceIndependentSize().toSize();
        // An image may touch the right edge: at 900 a width of 60 still fits, and 61 starts a new
        // line.
        if (m_cursor.x() + extent.width() > size.width())
            newLine();
        m_painter.drawPixmap(m_cursor, pixmap);
        // Odd sizes are rounded up, here and for the width below, to keep each position even. A
        // height of 33 counts as 34, which is 51 whole pixels at scale 1.5.
        m_bottom = std::max(m_bottom, m_cursor.y() + extent.height() + extent.height() % 2);
        m_cursor.rx() += extent.width() + extent.width() % 2 + gap;
    }

    /// Takes the widget over. `settleMs` lets a fade end.
    void add(QWidget *widget, State state = State::normal, int settleMs = 0)
    {
        QWidget window;
        window.move(100, 100); // away from the pointer
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins({});
        // Makes the window exactly as large as the widget, so the snapshot has no border.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        // Makes the window the widget's parent. The widget is therefore deleted when this method
        // returns, and the caller must not use it again.
        layout->addWidget(widget);
        widget->setEnabled(state != State::disabled);
        window.show();
        // Together with the Tab reason below, this makes the focus look as if it came from the
        // keyboard, which is when styles draw a focus frame.
        window.setAttribute(Qt::WA_KeyboardFocusChange);
        // A widget has the focus only in an active window. In the other states the window itself
        // takes the focus, so that the control does not show it.
        std::ignore = QTest::qWaitForWindowActive(&window);
        (state == State::focused ? widget : &window)->setFocus(Qt::TabFocusReason);
        if (state == State::hovered) {
            // The real pointer is elsewhere, so hovering is faked twice: the attribute is for code
            // that asks whether the pointer is over the widget, the event for code that reacts to
            // its arrival.
            QEnterEvent enter({}, {}, {});
            widget->setAttribute(Qt::WA_UnderMouse);
            QApplication::sendEvent(widget, &enter);
        }
        QTest::qWait(settleMs);
        add(window.grab());
    }

    // Takes a function instead of a widget, because `add` uses up the widget and each state needs
    // a new one.
    template <typename Make>
    void addStates(Make make)
    {
        for (const State state : allStates)
            add(make(), state);
    }

private:
    // Even, so that every snapshot starts on a whole pixel at scale 1.5.
    static constexpr int gap = 10;

    QPainter &m_painter;
    // The top left corner of the next snapshot.
    QPoint m_cursor{gap, gap};
    int m_bottom = 0;
};

// A height of 0 stands for the one the widget asks for. That is read at once, so text and items
// have to be set before. Returns the same widget, ready to be passed on.
template <typename Widget>
Widget *sized(Widget *widget, int width, int height = 0)
{
    widget->setFixedSize(width, height > 0 ? height : widget->sizeHint().height());
    return widget;
}

void addImages(Page &page)
{
    for (const int side : {128, 48, 32, 16})
        page.add(QIcon(":/images/app-icon.svg").pixmap(side));
    // Chosen by pattern, so a new image with one of these beginnings appears without a change
    // here.
    for (const QFileInfo &image : QDir(":/images").entryInfoList({"archive*", "file-*", "statusBarIcon*", "alert-*"})) {
        for (const int side : {48, 16})
            page.add(QIcon(image.filePath()).pixmap(side));
    }
    page.newLine();
}

// Makes new buttons on each call, since the page deletes those it has drawn. The titles are fixed,
// so Chinese characters are among them whatever language is chosen.
void addToolbar(Page &page, State state)
{
    const std::pair<ToolbarButton *, const char *> buttons[] = {
        {new AddFileButton, "Add Files"},
        {new DeleteButton, "Remove"},
        {new TipsButton, "Tips"},
        {new MoreToolsButton, "更多工具"},
        {new FeedbackButton, "意見回饋"},
        {new PasswordButton, "Passwords"},
        {new SettingsButton, "Settings"},
        {new ExtractAllButton, "Extract All"},
        {new ExtractSelectedButton, "Extract Selected"},
    };
    for (const auto &[button, title] : buttons) {
        button->setButtonTitle(title);
        page.add(button, state);
    }
    page.newLine();
}

void addDrawnControls(Page &page)
{
    for (const State state : allStates)
        addToolbar(page, state);
    for (const State state : {State::normal, State::focused, State::disabled}) {
        // The type is spelled out because the buttons are of different classes, from which no
        // common element type could be deduced.
        for (QWidget *button : std::initializer_list<QWidget *>{
                 new CompressButton, new ExtractButton, new CancelSecureExtractButton, new SecureExtractButton,
                 QNRoundTexuredButton::cancelling("Cancel"), QNRoundTexuredButton::confirming("Confirm"),
                 new QNInlineButton("Inline")})
            page.add(button, state);
        page.newLine();
    }
    page.add(new QNDropTargeButton);
    page.add(new QNDropTargeButton, State::hovered);
    page.add(sized(new QNDropTargeButton, 200, 150), State::focused);
    page.newLine();
    for (const State state : {State::normal, State::focused}) {
        for (QWidget *icon : std::initializer_list<QWidget *>{
                 new PreviewArchiveActionButton, new RevealCompressedFileActionButton, new RevealExtractedButton,
                 new ErrorFileActionButton, new PendingOperationView, new RevealIncompleteButton})
            page.add(icon, state);
    }
    // The view is given a size because it has no content here to take one from.
    auto *view = sized(new DarkAwareView, 80, 40);
    view->setBgColor(Colors::contentBackground);
    page.add(view);
    for (const bool isDeterminate : {false, true}) {
        auto *spinner = sized(new SpinningProgressIndicatorLayer(Colors::text, 40), 40, 40);
        spinner->setDeterminate(isDeterminate);
        // Set for both spinners; the determinate one stands at 30 of 100.
        spinner->setProgress(30, 100);
        spinner->startAnimation();
        page.add(spinner, State::normal, 600);
    }
    page.newLine();
}

void addHuds(Page &page)
{
    // The close button is in a different state on each.
    const auto addMessage = [&](int width, int height, HudType type, const QString &text, State state) {
        // The page is handed this host and not the message, so the host's size is the room the
        // message has.
        auto *host = sized(new QWidget, width, height);
        auto *hud = new QNMessageHUD(host);
        hud->text = text;
        hud->type = type;
        hud->show();
        auto *closeButton = hud->findChild<MouseHoverSensitiveButton *>();
        // The page gives the focus to the widget it was handed, the host, which passes it on to
        // the button.
        host->setFocusProxy(closeButton);
        // Set directly, because the page would send the hover to the host. For the same reason
        // `hovered` is passed on as `normal` below.
        closeButton->setMoseHovering(state == State::hovered);
        page.add(host, state == State::focused ? state : State::normal, 600);
    };
    addMessage(540, 50, HudType::Info, "The archive was moved to the Trash.", State::normal);
    addMessage(380, 50, HudType::Warning, "正在压缩的文件无法移除。", State::hovered);
    // The path comes to 161 characters without a space, which shows how a message copes with text
    // that is hard to wrap.
    addMessage(930, 80, HudType::Error, "Could not write to /home/ada" + QString("/a_long_folder_name").repeated(8),
               State::focused);

    using enum ProgressHUDMode;
    for (const ProgressHUDMode mode : {indeterminate, determinate, info, success, error, text}) {
        auto *host = sized(new QWidget, 146, 146);
        auto *hud = new ProgressHUD;
        hud->containerView = host;
        hud->metrics.position = ProgressHUDPosition::center;
        // Modes with an odd number are drawn dark and the others light, so one row can show both
        // styles.
        hud->style = int(mode) % 2 ? ProgressHUDStyle::dark() : ProgressHUDStyle::light();
        // The info mode alone gets the black mask.
        hud->maskType = mode == info ? ProgressHUDMaskType::black() : ProgressHUDMaskType::none();
        hud->setProgress(0.3);
        hud->show("Status", mode);
        page.add(host, State::normal, 600);
    }
    page.newLine();
}

void addStandardControls(Page &page)
{
    for (const bool isDefault : {false, true}) {
        // Capturing by reference is fine, since `addStates` calls the function before it returns.
        page.addStates([&] {
            auto *button = new QPushButton("Button");
            button->setDefault(isDefault);
            return button;
        });
    }
    page.newLine();
    page.addStates([] { return sized(new QLineEdit("Text"), 100); });
    page.addStates([] {
        auto *box = new QComboBox;
        box->addItem("Same folder");
        return box;
    });
    page.newLine();
    page.addStates([] { return new QSpinBox; });
    page.addStates([] {
        auto *slider = new QSlider(Qt::Horizontal);
        slider->setRange(0, 9);
        slider->setValue(5);
        // One tick for each value from 0 to 9, ten in all.
        slider->setTickInterval(1);
        slider->setTickPosition(QSlider::TicksBelow);
        return sized(slider, 150);
    });
    page.newLine();
    for (const bool isChecked : {false, true}) {
        // Returns the button as the base class that both kinds share, so one helper serves check
        // boxes and radio buttons.
        const auto checked = [&](QAbstractButton *button) {
            button->setChecked(isChecked);
            return button;
        };
        page.addStates([&] { return checked(new QCheckBox("Check")); });
        page.addStates([&] { return checked(new QRadioButton("Radio")); });
        auto *bar = new QProgressBar;
        // A range from 0 to 0 turns the bar into a busy indicator. The unchecked round thus draws
        // a bar at 40 of 100, and the checked round a busy one.
        bar->setRange(0, isChecked ? 0 : 100);
        bar->setValue(40);
        page.add(sized(bar, 200));
        page.newLine();
    }
    page.add(headingLabel("Heading"));
    page.add(secondaryLabel("Secondary"));
    // The markup is part of the path: if the label did not take its text literally, "Reports"
    // would turn bold and the tags would vanish.
    page.add(sized(new ElidingLabel("/home/ada/Documents/<b>Reports</b>/2026/summary.zip"), 200));
    page.newLine();
}

QWidget *makeTabbedList()
{
    auto *tree = new QTreeWidget;
    tree->setHeaderLabels({"Name", "Size"});
    tree->setColumnWidth(0, 200);
    tree->setSortingEnabled(true);
    // The tree does not take over a delegate that it is given, so the delegate gets the tree as
    // its parent to be deleted with it.
    tree->setItemDelegate(new QNNSTableRowView(tree));
    for (int row = 0; row < 12; ++row) {
        auto *folder = new QTreeWidgetItem(tree, {QString("Folder %1").arg(row), "12 kB"});
        folder->setIcon(0, QIcon(":/images/file-folder.svg"));
        auto *file = new QTreeWidgetItem(folder, {"notes.txt", "12 kB"});
        // Setting a check state is what gives an item its box; the folders have none.
        file->setCheckState(0, Qt::Checked);
    }
    // Sorting is on, so 0 and 1 are places in the sorted list and not the numbers in the names.
    // The names compare as text, which puts "Folder 10" next to "Folder 1".
    tree->topLevelItem(0)->setExpanded(true);
    tree->setCurrentItem(tree->topLevelItem(1));

    auto *tabs = new QTabWidget;
    tabs->addTab(tree, "General");
    tabs->addTab(new QWidget, "Extract");
    return sized(tabs, 340, 200);
}

void addStandardViews(Page &page)
{
    page.add(makeTabbedList());

    QMenu menu;
    menu.addAction("Add Files…", QKeySequence::Open);
    // Draws this row as the one under the pointer.
    menu.setActiveAction(menu.addAction("Extract"));
    menu.addAction("Compress")->setEnabled(false);
    menu.addSeparator();
    QAction *option = menu.addAction("Show Tips");
    option->setCheckable(true);
    option->setChecked(true);
    menu.addMenu("Open Recent");
    // Grabbed without being opened, as `exec` would wait for a choice.
    page.add(menu.grab());

    QMessageBox alert(QMessageBox::Warning, {}, "The archive is damaged.", QMessageBox::Ok | QMessageBox::Cancel);
    alert.setInformativeText("Do you want to extract the rest?");
    // `show` returns at once; `exec` would wait for a click that never comes.
    alert.show();
    page.add(alert.grab());
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_LOGGING_RULES", "default.warning=false"); // the offscreen platform complains of every window
    // Like the logging rule, this must be set before the application object exists.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2) {
        qCritical("Usage: controls-gallery PICTURE.png [LANGUAGE]");
        return 2;
    }
    // Comes before any control is made, so that texts fetched while a control is built are in this
    // language. Without the argument the text passed is empty.
    Localization::setLanguage(arguments.value(2));
    installLook();

    // Counted in real pixels: two pages of 960 by 1850 make 2880 by 2775 at scale 1.5. Setting the
    // ratio on the picture then lets the pages draw in their own units.
    QPixmap picture(QSize(2 * Page::size.width(), Page::size.height()) * application.devicePixelRatio());
    picture.setDevicePixelRatio(application.devicePixelRatio());
    QPainter painter(&picture);
    for (const bool isDark : {false, true}) {
        Appearance::shared().setDarkOverride(isDark);
        Page page(painter);
        // All sections draw on the same page, so this is their order from top to bottom.
        for (const auto addSection : {addImages, addDrawnControls, addHuds, addStandardControls, addStandardViews})
            addSection(page);
        // Moves the origin one page to the right, so the dark page can use the same coordinates as
        // the light one.
        painter.translate(Page::size.width(), 0);
    }
    // Painting has to end before the picture is saved.
    painter.end();
    // The suffix of the name decides the format. A picture that cannot be written gives status 1.
    return picture.save(arguments[1]) ? 0 : 1;
}
