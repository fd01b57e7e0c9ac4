/*
 * Draws SVG text into an image in two steps: selfContained rewrites the document without pictures
 * that point elsewhere, then renderSvg loads and paints the result. An XML error leaves the first
 * step with no bytes, so loading fails and the caller gets a null image.
 */
#include "platform/preview/SvgPicture.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

/// Judged by the first bytes, since Qt goes by them too: an embedded SVG could name a file in its turn.
bool isEmbeddedBitmap(QStringView address)
{
    // With a second marker it would be unclear where the data begins, and the bytes checked here
    // might not be the ones decoded.
    return (address.startsWith(u"data:image/png;base64,iVBORw0KGg") ||
            address.startsWith(u"data:image/jpeg;base64,/9j/")) &&
           address.count(u"base64,") == 1;
}

bool isImageFromElsewhere(const QXmlStreamReader &element)
{
    // The name is compared without its prefix, so `href` and `xlink:href` both count. One
    // unsuitable address is enough to drop the element.
    return element.name() == u"image" && std::ranges::any_of(element.attributes(), [](const auto &attribute) {
               return attribute.name() == u"href" && !isEmbeddedBitmap(attribute.value());
           });
}

/// Qt SVG opens the files that images and style-sheet instructions name, so only elements and text are kept.
QByteArray selfContained(const QByteArray &svg)
{
    QByteArray kept;
    QXmlStreamWriter writer(&kept);
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && isImageFromElsewhere(reader)) {
            // This stops at the matching end tag, which the next readNext() passes, so no stray
            // end tag is written.
            reader.skipCurrentElement();
        } else if (reader.isStartElement()) {
            writer.writeStartElement(reader.qualifiedName().toString());
            for (const QXmlStreamNamespaceDeclaration &space : reader.namespaceDeclarations())
                writer.writeAttribute(space.prefix().isEmpty() ? "xmlns" : "xmlns:" + space.prefix().toString(),
                                      space.namespaceUri().toString());
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                writer.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
        } else if (reader.isEndElement() || reader.isCharacters()) {
            writer.writeCurrentToken(reader);
        }
    }
    return reader.hasError() ? QByteArray() : kept;
}

} // namespace

QImage renderSvg(const QByteArray &svg, int longerSide)
{
    QSvgRenderer renderer;
    renderer.setFramesPerSecond(0);
    if (!renderer.load(selfContained(svg)) || renderer.defaultSize().isEmpty())
        return {};

    // A 200 by 100 drawing at 64 becomes 64 by 32. One of 1000 by 1 would round to a height of 0,
    // so each side is at least 1.
    QImage image(renderer.defaultSize().scaled(longerSide, longerSide, Qt::KeepAspectRatio).expandedTo({1, 1}),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}
