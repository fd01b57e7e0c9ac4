#include "promotion/Pictures.h"

#include "platform/widgets/Painting.h"

#include <QIcon>
#include <QLabel>
#include <QUrl>

#include <qrencode.h>

namespace {

/// The blank border that the standard asks for, in modules.
constexpr int quietZone = 4;
constexpr int largestSide = 200;

/// One pixel for each module. Null when the text is empty or too long.
QImage qrModules(const QByteArray &text)
{
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(text.constData(), 0, QR_ECLEVEL_M), QRcode_free);
    if (!code)
        return {};
    QImage modules(code->width, code->width, QImage::Format_Grayscale8);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x)
            modules.scanLine(y)[x] = code->data[y * code->width + x] & 1 ? 0 : 255;
    }
    return modules;
}

class QrCodeView : public QWidget
{
public:
    explicit QrCodeView(const QUrl &address) : m_modules(qrModules(address.toEncoded()))
    {
        const int modulesAcross = m_modules.width() + 2 * quietZone;
        m_moduleSize = largestSide / modulesAcross;
        setFixedSize(QSize(modulesAcross, modulesAcross) * m_moduleSize);
        setAccessibleName(address.toDisplayString());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        fillRounded(painter, rect(), controlRadius, Qt::white);
        painter.drawImage(rect().marginsRemoved(QMargins() + quietZone * m_moduleSize), m_modules);
    }

private:
    QImage m_modules;
    int m_moduleSize;
};

} // namespace

QLabel *imageLabel(const QString &name, int size)
{
    auto *label = new QLabel;
    label->setPixmap(QIcon(":/images/" + name + ".svg").pixmap(size));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QWidget *qrCodeView(const QUrl &address)
{
    return new QrCodeView(address);
}
