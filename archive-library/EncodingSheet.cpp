#include "archive-library/EncodingSheet.h"

#include "platform/Localization.h"
#include "platform/MainThread.h"
#include "platform/widgets/Labels.h"
#include "platform/widgets/Sheet.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int sheetWidth = 440;
constexpr int widestContent = 240;

/// The window that the user works in, looking past any sheet on it.
QWidget *mainWindow()
{
    if (QWidget *window = QApplication::activeWindow()) {
        while (qobject_cast<QDialog *>(window) && window->parentWidget())
            window = window->parentWidget()->window();
        if (window->windowType() == Qt::Window)
            return window;
    }
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::Window)
            return window;
    }
    return nullptr;
}

QComboBox *makePopUp(const QList<QNEncodingModel> &offers, qsizetype preselected)
{
    auto *popUp = new QComboBox;
    popUp->setAccessibleName(localized("Select.Encoding.Title"_key));
    for (const QNEncodingModel &offer : offers) {
        const QString content = popUp->fontMetrics().elidedText(offer.encodingContent, Qt::ElideLeft, widestContent);
        popUp->addItem(offer.encodingName + "\t\u27A4 " + content, offer.encodingValue);
    }
    popUp->setCurrentIndex(static_cast<int>(preselected));
    return popUp;
}

QDialog *makeSheet(QComboBox *popUp)
{
    auto *sheet = new QDialog;
    sheet->setWindowTitle(Localization::applicationName());

    QLabel *message = plainLabel(localized("Select.Encoding.Message"_key));
    message->setWordWrap(true);

    auto *cancel = new QPushButton(localized("Select.Encoding.Input.Cancel"_key));
    auto *confirm = new QPushButton(localized("Select.Encoding.Input.OK"_key));
    QObject::connect(cancel, &QPushButton::clicked, sheet, &QDialog::reject);
    QObject::connect(confirm, &QPushButton::clicked, sheet, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);

    auto *layout = new QVBoxLayout(sheet);
    layout->setSpacing(12);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addStrut(sheetWidth);
    layout->addWidget(headingLabel(localized("Select.Encoding.Title"_key)));
    layout->addWidget(message);
    layout->addWidget(popUp);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    confirm->setDefault(true);
    return sheet;
}

} // namespace

QString askForEncodingInSheet(const QList<QNEncodingModel> &offers, qsizetype preselected)
{
    return askOnMainThread(/*ifUnanswered=*/utf8Encoding, [&](auto answer) {
        QComboBox *popUp = makePopUp(offers, preselected);
        QDialog *sheet = makeSheet(popUp);
        QObject::connect(sheet, &QDialog::finished, [popUp, answer](int result) {
            const bool isChosen = result == QDialog::Accepted && popUp->currentIndex() >= 0;
            answer(isChosen ? popUp->currentData().toString() : utf8Encoding);
        });
        presentSheet(sheet, mainWindow());
    });
}
