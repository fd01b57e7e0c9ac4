/*
 * Declares a proxy that overrides the points at which Qt asks a style for drawing, measures, hints
 * and icons. Qt calls them through the base class, so the signatures have to match those of
 * QProxyStyle. The drawing and measuring methods are const and keep nothing between calls.
 */
#pragma once

#include <QProxyStyle>

/// Fusion's behaviour with flat, rounded shapes in our colours. This class holds the measures and picks the painter of
/// each element; the painters are in `StyleElements`.
class FlatStyle : public QProxyStyle
{
public:
    FlatStyle();

    using QProxyStyle::polish;
    // Gives message boxes their text width and emphasis. Without the using declaration this
    // override would hide the base overloads for an application and a palette.
    void polish(QWidget *widget) override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                           const QWidget *widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override;

private:
    // Paints background and highlight itself and leaves the content to Fusion. An option of
    // another type paints nothing.
    void drawMenuItem(const QStyleOption &option, QPainter &painter, const QWidget *widget) const;
};
