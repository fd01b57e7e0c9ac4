#pragma once

#include <QSize>
#include <QString>

class QAbstractButton;
class QDialog;
class QLayout;
class QWidget;

inline constexpr QSize sheetButtonLeastSize{96, 32};

/// The parts of a sheet, which are arranged the same way in all of them.
struct SheetParts
{
    /// The name of the picture beside the heading.
    QString image;
    QWidget *heading = nullptr;
    /// An optional line under the heading.
    QWidget *detail = nullptr;
    QLayout *body = nullptr;
    /// Rejects the sheet, like Escape and the close button.
    QAbstractButton *cancelButton = nullptr;
    /// Optional. Accepts the sheet, like Return.
    QAbstractButton *confirmButton = nullptr;
    int width = 440;
};

void layOutSheet(QDialog &sheet, const SheetParts &parts);
