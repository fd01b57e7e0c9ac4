#pragma once

#include <QImage>

/// The drawing with its longer side at this length, and without whatever it would take from other files. Null when it
/// is damaged.
QImage renderSvg(const QByteArray &svg, int longerSide);
