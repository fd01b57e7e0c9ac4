/*
 * Stacks a sheet's picture and heading, its body and its buttons in one column of fixed width, and
 * wires the buttons to the dialog. The heading, the body and the cancel button must be given; the
 * detail and the confirm button may be null. Adding the column to the sheet makes its widgets the
 * sheet's children, which the search for buttons at the end relies on.
 */
#include "platform/widgets/SheetLayout.h"

#include "platform/Localization.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int imageSize = 44;
constexpr int margin = 24;
constexpr int sectionSpacing = 20;

QLayout *header(const SheetParts &parts)
{
    auto *image = new QLabel;
    image->setPixmap(QIcon(":/images/" + parts.image + ".svg").pixmap(imageSize));

    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    // With the stretch below, this centres short texts beside the picture; taller ones grow past
    // it while the picture stays at the top.
    texts->addStretch();
    texts->addWidget(parts.heading);
    if (parts.detail)
        texts->addWidget(parts.detail);
    texts->addStretch();

    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    row->addWidget(image, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    return row;
}

QLayout *buttonRow(QDialog &sheet, const SheetParts &parts)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addStretch();
    row->addWidget(parts.cancelButton);
    QObject::connect(parts.cancelButton, &QAbstractButton::clicked, &sheet, &QDialog::reject);
    if (parts.confirmButton) {
        row->addWidget(parts.confirmButton);
        QObject::connect(parts.confirmButton, &QAbstractButton::clicked, &sheet, &QDialog::accept);
    }
    return row;
}

} // namespace

void layOutSheet(QDialog &sheet, const SheetParts &parts)
{
    sheet.setWindowTitle(Localization::applicationName());

    auto *content = new QWidget;
    content->setFixedWidth(parts.width);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(margin, margin, margin, sectionSpacing);
    column->setSpacing(sectionSpacing);
    column->addLayout(header(parts));
    column->addLayout(parts.body);
    column->addLayout(buttonRow(sheet, parts));

    auto *frame = new QVBoxLayout(&sheet);
    frame->setContentsMargins({});
    // The user cannot resize the sheet, and it follows its content when the body grows or shrinks.
    frame->setSizeConstraint(QLayout::SetFixedSize);
    frame->addWidget(content);

    // Return never cancels, unless the user has moved to that button and presses it with Space.
    for (QPushButton *button : sheet.findChildren<QPushButton *>()) {
        // Buttons in a dialog are auto-default, so one with the focus would otherwise take Return.
        // This covers the buttons in the body too.
        button->setAutoDefault(false);
        button->setDefault(button == parts.confirmButton);
    }
}
