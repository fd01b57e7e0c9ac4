/*
 * Sorts a path into a kind by looking its extension up in one of four fixed lists, without opening
 * the file. The four checks share one helper and differ only in the list they hand it. No
 * extension stands in two lists, so a path matches one kind at most; a new entry should keep that
 * so.
 */
#include "Common/basics/FileTypeChecking.h"

#include "platform/TypeLists.h"

namespace {

// Only the path's extension is lowered here, so the list entries must be lower case themselves,
// and without a dot, or they would never match.
bool hasExtensionIn(const QStringList &extensions, const QString &path)
{
    return extensions.contains(pathExtension(path).toLower());
}

} // namespace

const QStringList &FileTypeExtensions::imageExtensions()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. The same goes for the other lists.
    static const QStringList extensions = {"heic", "jpg", "jpeg", "bmp", "gif", "png", "tif", "tiff", "ico"};
    return extensions;
}

const QStringList &FileTypeExtensions::videoExtensions()
{
    // Audio formats listed here, such as ogg, opus and wma, count as video and not as audio:
    // `isAudioFile` is false for a.ogg and `isVideoFile` is true.
    static const QStringList extensions = {
        "dts",  "m3u", "a52", "oma",  "spx",  "mp1",  "ogg",  "xm",  "mod",   "mp2",   "mka",  "m4p",  "aif",
        "amr",  "aob", "ape", "axa",  "it",   "m2a",  "mlp",  "mpa", "mpc",   "oga",   "opus", "rmi",  "s3m",
        "tta",  "voc", "vqf", "wv",   "xa",   "gxf",  "m2v",  "m4v", "mpeg1", "mpeg2", "mts",  "mxf",  "ogm",
        "divx", "dv",  "flv", "m1v",  "m2t",  "m2ts", "mkv",  "mov", "mpeg4", "ts",    "tts",  "vlc",  "vob",
        "dat",  "bin", "3g2", "avi",  "mpeg", "mpg",  "3gp",  "wmv", "asf",   "mp4",   "3gp2", "3gpp", "amv",
        "axv",  "f4v", "gvi", "m2p",  "mks",  "moov", "mp2v", "mpv", "nsv",   "nuv",   "ogv",  "ogx",  "ps",
        "qt",   "rec", "rm",  "rmvb", "tod",  "vro",  "webm", "wm",  "wtv",   "xesc",  "wma"};
    return extensions;
}

const QStringList &FileTypeExtensions::audioExtensions()
{
    static const QStringList extensions = {"mp3", "m4a", "aac", "flac", "alac", "ac3", "wav", "eac3", "aifc", "aiff"};
    return extensions;
}

const QStringList &FileTypeExtensions::documentExtensions()
{
    static const QStringList extensions = {"doc",     "xls",   "ppt", "docx", "xlsx", "pptx",
                                           "numbers", "pages", "key", "rtf",  "csv",  "pdf"};
    return extensions;
}

bool FileTypeChecking::isImageFile(const QString &path)
{
    return hasExtensionIn(FileTypeExtensions::imageExtensions(), path);
}

bool FileTypeChecking::isVideoFile(const QString &path)
{
    return hasExtensionIn(FileTypeExtensions::videoExtensions(), path);
}

bool FileTypeChecking::isAudioFile(const QString &path)
{
    return hasExtensionIn(FileTypeExtensions::audioExtensions(), path);
}

bool FileTypeChecking::isDocumentFile(const QString &path)
{
    return hasExtensionIn(FileTypeExtensions::documentExtensions(), path);
}
