#pragma once

class QLabel;
class QString;
class QUrl;
class QWidget;

/// One of our square images.
QLabel *imageLabel(const QString &name, int size);

/// The address as a QR code: black on white in either appearance, which is what cameras read.
QWidget *qrCodeView(const QUrl &address);
