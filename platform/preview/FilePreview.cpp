/*
 * Loads a file's preview in the background and swaps in a page with its body or icon above a
 * caption. showFile() keeps just the newest request in m_waiting, and loadWaitingRequest() starts
 * it once fewer than two loads run. A finished load frees its slot, shows its result if no later
 * call has come, and tries the waiting request again. clear() raises the same generation count, so
 * a load under way cannot bring a page back.
 */
#include "platform/preview/FilePreview.h"

#include "platform/Background.h"
#include "platform/Localization.h"
#include "platform/ShownName.h"
#include "platform/preview/PagesView.h"
#include "platform/preview/PictureView.h"
#include "platform/widgets/FileIcons.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/Labels.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int margin = 16;
constexpr int iconSide = 112;
/// A slow file does not hold up the next one, and a held key does not decode a picture on every core.
constexpr int mostLoads = 2;

QWidget *makeTextView(const QString &text)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(Fonts::smallSize);
    auto *view = new QPlainTextEdit;
    view->setFont(font);
    view->setReadOnly(true);
    view->document()->setDocumentMargin(10);
    view->setPlainText(text);
    return view;
}

// Returns null for a body that is none of the three kinds, which makes makePage() fall back to the
// icon.
QWidget *makeBodyView(const PreviewContent &content)
{
    if (const auto *picture = std::get_if<QImage>(&content.body))
        return new PictureView(*picture);
    if (const auto *text = std::get_if<QString>(&content.body))
        return makeTextView(*text);
    if (const auto *pages = std::get_if<std::shared_ptr<PdfPages>>(&content.body))
        return new PagesView(*pages);
    return nullptr;
}

QWidget *makeIconView(const QMimeType &type, qreal pixelRatio)
{
    auto *icon = new QLabel;
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(iconForMimeType(type).pixmap({iconSide, iconSide}, pixelRatio));
    return icon;
}

void addCaption(QVBoxLayout &layout, const PreviewContent &content)
{
    QStringList facts = {kindText(content.type), fileSizeText(content.size)};
    if (content.isCutShort)
        facts << localized("FilePreview.OnlyTheStart"_key);
    // An empty kind or size would leave a stray separator in the joined line.
    facts.removeAll(QString());

    auto *name = new ElidingLabel(shownName(content.name));
    name->setFont(Fonts::system(Fonts::systemSize, QFont::DemiBold));
    layout.addSpacing(10);
    for (QLabel *label : std::initializer_list<QLabel *>{name, secondaryLabel(facts.join(" · "))}) {
        label->setAlignment(Qt::AlignCenter);
        layout.addWidget(label);
    }
}

QWidget *makePage(const PreviewContent &content, qreal pixelRatio)
{
    // Has no parent until display() adds it to the preview's layout, which makes it the preview's
    // child.
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(2);
    if (QWidget *body = makeBodyView(content)) {
        body->setAccessibleName(shownName(content.name));
        layout->addWidget(body, 1);
        addCaption(*layout, content);
    } else {
        layout->addStretch();
        layout->addWidget(makeIconView(content.type, pixelRatio));
        addCaption(*layout, content);
        layout->addStretch();
    }
    return page;
}

} // namespace

FilePreview::FilePreview(QWidget *parent) : QWidget(parent)
{
    (new QVBoxLayout(this))->setContentsMargins({});
}

void FilePreview::showFile(const QString &path, Links links, std::function<qint64(const QString &path)> sizeOf)
{
    // With loads 1 and 2 running, calls 3 and 4 leave only 4 waiting; when load 1 ends, 1 is not
    // 4, so its result is dropped and 4 starts.
    ++m_generation;
    m_waiting = {path, links, std::move(sizeOf)};
    loadWaitingRequest();
}

void FilePreview::clear()
{
    ++m_generation;
    m_waiting.reset();
    m_content = {};
    delete std::exchange(m_page, nullptr);
}

void FilePreview::loadWaitingRequest()
{
    if (!m_waiting || m_runningLoads == mostLoads)
        return;
    ++m_runningLoads;
    runInBackground(
        this,
        [request = *m_waiting] {
            PreviewContent content = PreviewContent::load(request.path, request.links);
            if (request.sizeOf && content.size >= 0)
                content.size = request.sizeOf(request.path);
            return content;
        },
        [this, generation = m_generation](const PreviewContent &content) {
            // Freed even when the result is dropped, or two stale loads would block the preview
            // for good.
            --m_runningLoads;
            if (generation == m_generation)
                display(content);
            loadWaitingRequest();
        });
    // The load has its own copy of the request; left here, it would be started again when a slot
    // frees.
    m_waiting.reset();
}

void FilePreview::display(const PreviewContent &content)
{
    m_content = content;
    // The new page is built before the old one is deleted; deletion also takes the old one out of
    // the layout.
    delete std::exchange(m_page, makePage(content, devicePixelRatio()));
    layout()->addWidget(m_page);
}
