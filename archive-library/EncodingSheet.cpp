/*
 * Asks the user which encoding reads an archive's names right, on behalf of a worker thread.
 * askForEncoding() passes askOnMainThread() a lambda that builds the pop-up and the sheet, and the
 * sheet's finished signal sends the choice back through the answer callback. Showing the sheet is
 * left to the present callback, for which askForEncodingInSheet() supplies one that uses the
 * current main window. Each item's text holds title and sample with a tab between them, which the
 * delegate paints as two columns, and its data holds the engine's name for the encoding.
 */
#include "archive-library/EncodingSheet.h"

#include "platform/Localization.h"
#include "platform/MainThread.h"
#include "platform/ShownName.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Labels.h"
#include "platform/widgets/Painting.h"
#include "platform/widgets/Sheet.h"
#include "platform/widgets/SheetLayout.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

constexpr int sheetWidth = 480;
constexpr int rowPadding = 8;
constexpr int columnGap = 16;
// In pixels; tellingPart() shortens a wider sample to this.
constexpr int widestContent = 250;
constexpr int visibleOffers = 12;

/// The window that the user works in, looking past any sheet on it.
QWidget *mainWindow()
{
    if (QWidget *window = QApplication::activeWindow()) {
        // Climbs from dialog to parent window, so that stacked sheets are passed one by one. A
        // dialog without a parent ends the climb, and the type test below decides whether it will
        // do.
        while (qobject_cast<QDialog *>(window) && window->parentWidget())
            window = window->parentWidget()->window();
        if (window->windowType() == Qt::Window)
            return window;
    }
    // Reached also when no window of the application is active, as while the user works in another
    // program; then the first visible main window serves.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::Window)
            return window;
    }
    return nullptr;
}

/// Shows what follows the tab of each offer as a second column. A menu would take it for a shortcut and cut it off.
class OfferDelegate : public QStyledItemDelegate
{
public:
    OfferDelegate(int nameWidth, QObject *parent) : QStyledItemDelegate(parent), m_nameWidth(nameWidth) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const PainterScope scope(*painter);
        if (option.state.testFlag(QStyle::State_Selected))
            painter->fillRect(option.rect, Colors::cellSelectionBgColor.color());

        const QString title = index.data().toString();
        const QRect row = option.rect.adjusted(rowPadding, 0, -rowPadding, 0);
        // The width passed in already includes the gap between the columns, so the samples start
        // at the same place in each row.
        const QRect content = row.adjusted(m_nameWidth, 0, 0, 0);
        constexpr int flags = int(Qt::AlignVCenter) | Qt::TextSingleLine;
        painter->setPen(Colors::secondaryText.color());
        painter->drawText(row, flags, title.section('\t', 0, 0));
        painter->setPen(Colors::text.color());
        // Takes everything after the first tab, so a further tab in the sample would not cut it
        // off.
        painter->drawText(content, flags,
                          option.fontMetrics.elidedText(title.section('\t', 1), Qt::ElideRight, content.width()));
    }

private:
    int m_nameWidth;
};

/// Shortens a long name to where it first leaves ASCII, since that much reads the same in every encoding. A name
/// that never leaves it, as one of escapes, is told by its start.
QString tellingPart(const QString &name, const QFontMetrics &metrics)
{
    constexpr qsizetype leadIn = 4;
    // For a name all in ASCII the search ends at the end, so start equals the size. If a wide name
    // has its first other character at 40, the result is an ellipsis and the text from 36 on,
    // still elided at the right if too wide.
    const qsizetype start = std::ranges::find_if(name, [](QChar c) { return c.unicode() > 127; }) - name.begin();
    const bool keepsStart = start <= leadIn || start == name.size() || metrics.horizontalAdvance(name) <= widestContent;
    return metrics.elidedText(keepsStart ? name : "…" + name.mid(start - leadIn), Qt::ElideRight, widestContent);
}

QComboBox *makePopUp(const QList<QNEncodingModel> &offers, qsizetype preselected)
{
    auto *popUp = new QComboBox;
    popUp->setAccessibleName(localized("Select.Encoding.Title"_key));
    int nameWidth = 0;
    for (const QNEncodingModel &offer : offers) {
        const QString content = tellingPart(shownName(offer.encodingContent), popUp->fontMetrics());
        // The tab is where OfferDelegate splits the text. The engine's name goes in as item data,
        // to be returned as the answer.
        popUp->addItem(offer.encodingName + "\t\u27A4 " + content, offer.encodingValue);
        nameWidth = std::max(nameWidth, popUp->fontMetrics().horizontalAdvance(offer.encodingName));
    }
    popUp->setMaxVisibleItems(visibleOffers);
    popUp->setItemDelegate(new OfferDelegate(nameWidth + columnGap, popUp));
    // An empty pop-up stays at index -1 whatever is passed here.
    popUp->setCurrentIndex(static_cast<int>(preselected));
    return popUp;
}

QPushButton *makeButton(TextKey title)
{
    auto *button = new QPushButton(localized(title));
    button->setMinimumSize(sheetButtonLeastSize);
    return button;
}

QDialog *makeSheet(QComboBox *popUp)
{
    auto *body = new QVBoxLayout;
    body->addWidget(popUp);

    auto *sheet = new QDialog;
    layOutSheet(*sheet, {.image = "sheet-encoding",
                         .heading = headingLabel(localized("Select.Encoding.Title"_key)),
                         .detail = secondaryLabel(localized("Select.Encoding.Message"_key)),
                         .body = body,
                         .cancelButton = makeButton("Select.Encoding.Input.Cancel"_key),
                         .confirmButton = makeButton("Select.Encoding.Input.OK"_key),
                         .width = sheetWidth});
    popUp->setFocus();
    return sheet;
}

} // namespace

QString askForEncodingInSheet(const QList<QNEncodingModel> &offers, qsizetype preselected)
{
    // The window is looked up only when the sheet is ready, on the main thread, where widgets may
    // be used.
    return askForEncoding(offers, preselected, [](QDialog *sheet) { presentSheet(sheet, mainWindow()); });
}

QString askForEncoding(const QList<QNEncodingModel> &offers, qsizetype preselected,
                       const std::function<void(QDialog *sheet)> &present)
{
    // Capturing by reference relies on this call still waiting when the lambda runs.
    return askOnMainThread(/*ifUnanswered=*/utf8Encoding, [&](auto answer) {
        QComboBox *popUp = makePopUp(offers, preselected);
        QDialog *sheet = makeSheet(popUp);
        // The pop-up's pointer and the answer are captured by value, since the signal may come
        // after the enclosing lambda has returned and its locals are gone.
        QObject::connect(sheet, &QDialog::finished, [popUp, answer](int result) {
            // Accepting an empty pop-up counts as no choice, so it answers UTF-8 just as
            // cancelling does.
            const bool isChosen = result == QDialog::Accepted && popUp->currentIndex() >= 0;
            answer(isChosen ? popUp->currentData().toString() : utf8Encoding);
        });
        present(sheet);
    });
}
