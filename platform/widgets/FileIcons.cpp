/*
 * Turns file names into MIME types, MIME types into icons and kind texts, and byte counts into
 * readable sizes. The icons and kind texts are cached by type name for the life of the process,
 * the texts by language as well. A mutex guards the text cache; the icon cache has none.
 */
#include "platform/widgets/FileIcons.h"

#include "platform/Localization.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <mutex>

namespace {

QString ownImageFor(const QMimeType &type)
{
    static const QHash<QString, QString> byGenericIcon = {
        {"folder", "file-folder"},
        {"inode-x-generic", "file-folder"},
        {"package-x-generic", "archive"},
        {"image-x-generic", "file-image"},
        {"audio-x-generic", "file-audio"},
        {"video-x-generic", "file-video"},
        {"text-x-generic", "file-text"},
        {"text-x-script", "file-text"},
        {"text-html", "file-text"},
        {"x-office-document", "file-document"},
        {"x-office-spreadsheet", "file-document"},
        {"x-office-presentation", "file-document"},
        {"application-x-executable", "file-executable"},
    };
    return byGenericIcon.value(type.genericIconName(), "file-generic");
}

QIcon findIcon(const QMimeType &type)
{
    // The exact name goes first, then the generic one, so a theme's generic picture still wins
    // over our own image.
    for (const QString &name : {type.iconName(), type.genericIconName()}) {
        if (QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
    }
    return QIcon(":/images/" + ownImageFor(type) + ".svg");
}

/// Read from the MIME database's own files, since Qt gives only the system's language.
QString findKindText(const QMimeType &type, const QString &language)
{
    // English texts have no tag.
    const QString tag = language == "en" ? QString() : QLocale(language).name();
    const QString fileName = "mime/" + type.name().toLower() + ".xml";
    for (const QString &path : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, fileName)) {
        QFile file(path);
        file.open(QFile::ReadOnly);
        // A parse error also makes `atEnd()` true, so a malformed file is given up and the next
        // path is tried.
        for (QXmlStreamReader xml(&file); !xml.atEnd(); xml.readNext()) {
            // A missing attribute reads as empty and so equals the null tag of English. For
            // "zh-Hant" the tag is "zh_TW".
            if (xml.isStartElement() && xml.name() == u"comment" && xml.attributes().value("xml:lang") == tag)
                return xml.readElementText();
        }
    }
    // No file had a text in this language, so Qt's choice by the system's language has to do.
    return type.comment();
}

} // namespace

QMimeType mimeTypeForName(const QString &fileName)
{
    // An unknown extension gives the default type, application/octet-stream, rather than an
    // invalid one.
    return QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
}

QString kindText(const QMimeType &type)
{
    static std::mutex mutex;
    static QHash<std::pair<QString, QString>, QString> texts;
    const QString language = Localization::language();
    // Held to the end, since `text` refers into the hash and an insertion by another thread could
    // move it.
    const std::lock_guard lock(mutex);
    QString &text = texts[{language, type.name()}];
    if (text.isEmpty())
        text = findKindText(type, language);
    return text.left(1).toUpper() + text.mid(1);
}

QIcon iconForMimeType(const QMimeType &type)
{
    // Lists ask for every row they paint. Never destroyed, since an icon must not outlive its plug-in.
    static auto &icons = *new QHash<QString, QIcon>;
    auto icon = icons.find(type.name());
    if (icon == icons.end())
        icon = icons.insert(type.name(), findIcon(type));
    return *icon;
}

QIcon iconForFolder()
{
    return iconForMimeType(QMimeDatabase().mimeTypeForName("inode/directory"));
}

QString fileSizeText(qint64 bytes)
{
    if (bytes < 0)
        return {};
    // 999 is still spelled out in bytes, while 1500 becomes "1.5 kB" in an English locale.
    if (bytes < 1000)
        return localized(bytes == 1 ? "FileSize.OneByte"_key : "FileSize.Bytes"_key).arg(bytes);
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}
