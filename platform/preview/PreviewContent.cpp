/*
 * Reads what a preview needs from one file: name, type, size and, where it can be shown, a
 * picture, PDF pages or the start of a text. load() looks at the file's status first and opens
 * only regular files, then picks a reader by the type found from name and data. A reader that
 * fails leaves the body unset, so name, type and size still stand.
 */
#include "platform/preview/PreviewContent.h"

#include "platform/FileTree.h"
#include "platform/Modules.h"
#include "platform/preview/PdfPages.h"
#include "platform/preview/SvgPicture.h"
#include "platform/widgets/FileIcons.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QStringDecoder>

#include <fcntl.h>

namespace {

constexpr qint64 longestText = 64 * 1024;
constexpr qint64 largestSvg = 8 * 1024 * 1024;
constexpr QSize largestPicture(2560, 2560);
constexpr int svgSide = 1024;

std::unique_ptr<QFile> openRegularFile(const QString &path, Links links)
{
    // The name may have come to mean a FIFO since it was looked at.
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == Links::Follow ? 0 : O_NOFOLLOW);
    // O_NONBLOCK keeps open() from waiting for a FIFO's writer, and isSequential() then turns the
    // FIFO away. With O_NOFOLLOW a link as the last component makes open() fail.
    const int descriptor = open(toPath(path).c_str(), flags);
    auto file = std::make_unique<QFile>();
    if (descriptor < 0 || !file->open(descriptor, QFile::ReadOnly, QFile::AutoCloseHandle) || file->isSequential())
        return nullptr;
    return file;
}

/// Qt's allocation limit turns away a picture that would not fit in memory.
QImage readBitmap(QFile &file)
{
    // Left to itself the reader would also take drawings, with the files that they name.
    static const QByteArrayList bitmapFormats = {"bmp", "gif", "icns", "ico",  "jpeg", "pbm", "pgm",
                                                 "png", "ppm", "tiff", "webp", "xbm",  "xpm"};
    const QByteArray format = QImageReader::imageFormat(&file);
    if (!bitmapFormats.contains(format))
        return {};

    QImageReader reader(&file, format);
    // The format has passed the list above, so the reader must not settle on another one.
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    // 6000x3000 becomes 2560x1280, and 10000x1 keeps a height of 1 instead of 0. An unknown size
    // of -1x-1 compares equal and is left alone.
    if (const QSize size = reader.size(); size.boundedTo(largestPicture) != size)
        reader.setScaledSize(size.scaled(largestPicture, Qt::KeepAspectRatio).expandedTo({1, 1}));
    return reader.read();
}

void readPicture(QFile &file, PreviewContent &content)
{
    const bool isSvg = content.type.inherits("image/svg+xml");
    if (const QImage image = isSvg ? renderSvg(file.read(largestSvg), svgSide) : readBitmap(file); !image.isNull())
        content.body = image;
}

void readPdf(std::unique_ptr<QFile> file, PreviewContent &content)
{
    std::shared_ptr<PdfPages> pages;
    if (const auto openPdf = moduleFunction<decltype(velmoOpenPdf)>("VelmoPdf", "velmoOpenPdf"))
        openPdf(std::move(file), pages);
    if (pages)
        content.body = pages;
}

void readText(QFile &file, PreviewContent &content)
{
    const QByteArray start = file.read(longestText);
    // A decoder holds back a character that the cut has split.
    const QString text = QStringDecoder(QStringDecoder::encodingForData(start).value_or(QStringDecoder::Utf8))(start);
    // A null character is taken as the sign of binary data.
    if (text.isEmpty() || text.contains(QChar::Null))
        return;
    content.body = text;
    // A file of exactly 65536 bytes still counts as whole.
    content.isCutShort = content.size > longestText;
}

QMimeType typeOfUnread(const QString &name, mode_t mode)
{
    const std::pair<mode_t, const char *> specialTypes[] = {
        {S_IFDIR, "inode/directory"}, {S_IFLNK, "inode/symlink"},    {S_IFIFO, "inode/fifo"},
        {S_IFSOCK, "inode/socket"},   {S_IFCHR, "inode/chardevice"}, {S_IFBLK, "inode/blockdevice"},
    };
    for (const auto &[format, type] : specialTypes) {
        // The format is a number, not a set of flags: S_IFBLK contains the bits of S_IFDIR, so the
        // masked value is compared whole.
        if ((mode & S_IFMT) == format)
            return QMimeDatabase().mimeTypeForName(type);
    }
    return mimeTypeForName(name);
}

} // namespace

PreviewContent PreviewContent::load(const QString &path, Links links)
{
    // Zeroed, so that a failed fstatat() leaves mode 0: the type then comes from the name alone,
    // and load() returns before it sets a size.
    struct stat status = {};
    fstatat(AT_FDCWD, toPath(path).c_str(), &status, links == Links::Follow ? 0 : AT_SYMLINK_NOFOLLOW);
    PreviewContent content{.name = QFileInfo(path).fileName()};
    content.type = typeOfUnread(content.name, status.st_mode);
    if (!S_ISREG(status.st_mode))
        return content;

    content.size = status.st_size;
    std::unique_ptr<QFile> file = openRegularFile(path, links);
    if (!file)
        return content;

    content.type = QMimeDatabase().mimeTypeForFileNameAndData(content.name, file.get());
    // Pictures come before text, since SVG is XML and thus also inherits text/plain.
    if (content.type.name().startsWith("image/"))
        readPicture(*file, content);
    else if (content.type.inherits("application/pdf"))
        readPdf(std::move(file), content);
    else if (content.type.inherits("text/plain"))
        readText(*file, content);
    return content;
}
