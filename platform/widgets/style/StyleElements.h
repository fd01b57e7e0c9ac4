#pragma once

#include <QStyleOption>

/// How `FlatStyle` paints each element of the standard widgets.
namespace StyleElements {

/// Whether this is a default button, which is filled with the accent colour.
bool isAccented(const QStyleOption &option);

void drawButton(QPainter &painter, const QStyleOption &option);
void drawButtonFocus(QPainter &painter, const QStyleOption &option);
void drawToolButton(QPainter &painter, const QStyleOption &option);
void drawCheckBox(QPainter &painter, const QStyleOption &option);
void drawRadioButton(QPainter &painter, const QStyleOption &option);
void drawFocusMark(QPainter &painter, const QStyleOption &option, const QWidget *widget);
void drawChevron(QPainter &painter, const QStyleOption &option, const QRectF &rect, Qt::ArrowType direction);

void drawField(QPainter &painter, const QStyleOption &option);
void drawComboBox(QPainter &painter, const QStyleOptionComboBox &box, const QRect &arrow);
void drawSpinBox(QPainter &painter, const QStyleOptionSpinBox &box, const QRect &up, const QRect &down);

void drawSlider(QPainter &painter, const QStyleOptionSlider &slider, const QRectF &handle);
void drawScrollBar(QPainter &painter, const QStyleOptionSlider &bar, const QRectF &handle);
void drawProgressBar(QPainter &painter, const QStyleOption &option);
void drawProgressTrack(QPainter &painter, const QStyleOption &option);
void drawProgress(QPainter &painter, const QStyleOption &option);

void drawHeaderSection(QPainter &painter, const QStyleOption &option);
void drawBranch(QPainter &painter, const QStyleOption &option);
void drawTab(QPainter &painter, const QStyleOption &option);
void drawPopup(QPainter &painter, const QStyleOption &option);
void drawMenuBarItem(QPainter &painter, const QStyleOption &option);

/// False for a frame that is no horizontal or vertical line.
bool drawSeparatorLine(QPainter &painter, const QStyleOption &option);

} // namespace StyleElements
