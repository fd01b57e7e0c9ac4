/*
 * Turns the engine's list of encodings into the choices offered for an archive's undecoded names.
 * encodings() gives each one a title and sorts them, getEncodingList() keeps those that can decode
 * the names and attaches a decoded sample, and preselectedOffer() picks an index in such a list.
 * The engine's own name travels along as encodingValue, which decoding and preselection go by,
 * while the title serves for display and order.
 */
#include "archive-library/EncodingOffers.h"

#include "archive-library/engine/Extractor.h"
#include "archive-library/engine/TextEncodings.h"

#include "platform/Localization.h"

#include <QCollator>

#include <algorithm>
#include <string_view>

namespace {

/// What the sheet calls each encoding of the engine.
constexpr std::pair<std::string_view, TextKey> encodingTitles[] = {
    {"UTF-8", "Encoding.UTF-8"_key},
    {"Shift_JIS", "Encoding.Shift_JIS"_key},
    {"EUC-JP", "Encoding.EUC-JP"_key},
    {"GB18030", "Encoding.GB18030"_key},
    {"Big5", "Encoding.Big5"_key},
    {"Big5-HKSCS", "Encoding.Big5-HKSCS"_key},
    {"EUC-TW", "Encoding.EUC-TW"_key},
    {"EUC-KR", "Encoding.EUC-KR"_key},
    {"windows-874", "Encoding.windows-874"_key},
    {"windows-1250", "Encoding.windows-1250"_key},
    {"windows-1251", "Encoding.windows-1251"_key},
    {"windows-1252", "Encoding.windows-1252"_key},
    {"windows-1253", "Encoding.windows-1253"_key},
    {"windows-1254", "Encoding.windows-1254"_key},
    {"windows-1255", "Encoding.windows-1255"_key},
    {"windows-1256", "Encoding.windows-1256"_key},
    {"windows-1257", "Encoding.windows-1257"_key},
    {"windows-1258", "Encoding.windows-1258"_key},
    {"IBM437", "Encoding.IBM437"_key},
    {"IBM737", "Encoding.IBM737"_key},
    {"IBM775", "Encoding.IBM775"_key},
    {"IBM850", "Encoding.IBM850"_key},
    {"IBM852", "Encoding.IBM852"_key},
    {"IBM855", "Encoding.IBM855"_key},
    {"IBM857", "Encoding.IBM857"_key},
    {"IBM862", "Encoding.IBM862"_key},
    {"IBM866", "Encoding.IBM866"_key},
    {"ISO-8859-1", "Encoding.ISO-8859-1"_key},
    {"ISO-8859-2", "Encoding.ISO-8859-2"_key},
    {"ISO-8859-3", "Encoding.ISO-8859-3"_key},
    {"ISO-8859-4", "Encoding.ISO-8859-4"_key},
    {"ISO-8859-5", "Encoding.ISO-8859-5"_key},
    {"ISO-8859-6", "Encoding.ISO-8859-6"_key},
    {"ISO-8859-7", "Encoding.ISO-8859-7"_key},
    {"ISO-8859-8", "Encoding.ISO-8859-8"_key},
    {"ISO-8859-9", "Encoding.ISO-8859-9"_key},
    {"ISO-8859-10", "Encoding.ISO-8859-10"_key},
    {"ISO-8859-13", "Encoding.ISO-8859-13"_key},
    {"ISO-8859-15", "Encoding.ISO-8859-15"_key},
    {"KOI8-R", "Encoding.KOI8-R"_key},
    {"KOI8-U", "Encoding.KOI8-U"_key},
    {"macintosh", "Encoding.macintosh"_key},
    {"x-mac-cyrillic", "Encoding.x-mac-cyrillic"_key},
};

// Matches the engine's name exactly, including case. An encoding without an entry in the table is
// still listed, under the engine's name for it.
QString titleOf(const std::string &encoding)
{
    const auto *found = std::ranges::find(encodingTitles, encoding, &std::pair<std::string_view, TextKey>::first);
    return found != std::end(encodingTitles) ? localized(found->second) : QString::fromStdString(encoding);
}

} // namespace

std::weak_ordering encoding_sort(const QString &left, const QString &right)
{
    // The comparison rules are fixed to English, so they do not change with the user's locale.
    // Numeric mode puts "ISO-8859-2" before "ISO-8859-10", which a comparison by characters would
    // reverse.
    QCollator collator{QLocale(QLocale::English)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    // Titles that differ only in case come out as equivalent, which is why the ordering is weak.
    return collator.compare(left, right) <=> 0;
}

bool SanityCheckString(QStringView text)
{
    return text.isValidUtf16();
}

QList<QNEncodingModel> encodings()
{
    QList<QNEncodingModel> catalogue;
    for (const std::string &name : engine::encodingNames()) {
        const QString value = QString::fromStdString(name);
        catalogue.append({.encodingName = titleOf(name), .encodingValue = value});
    }
    // Equivalent titles must give false here, as std::sort requires; their order among themselves
    // is unspecified.
    std::sort(catalogue.begin(), catalogue.end(), [](const auto &left, const auto &right) {
        return std::is_lt(encoding_sort(left.encodingName, right.encodingName));
    });
    return catalogue;
}

QList<QNEncodingModel> getEncodingList(const engine::UndecodedNames &names)
{
    QList<QNEncodingModel> offers;
    for (QNEncodingModel &offer : encodings()) {
        const std::string encoding = offer.encodingValue.toStdString();
        const auto sample = engine::decodeText(names.sample, encoding);
        // The sample must decode to well-formed UTF-16, and all the names must decode too, so an
        // encoding that suits the sample but fails on another name is dropped.
        if (!sample || !SanityCheckString(*sample) || !engine::decodeText(names.all, encoding))
            continue;
        offer.encodingContent = QString::fromStdU16String(*sample);
        offers.append(offer);
    }
    return offers;
}

qsizetype preselectedOffer(const QList<QNEncodingModel> &offers, const QString &detectedEncoding, const QLocale &locale)
{
    // The territory decides, not the language: in China even a detected Big5 gives way to GB18030.
    // The name goes through its canonical form because the search below compares exactly.
    const QString target = locale.territory() == QLocale::China
                               ? QString::fromStdString(engine::canonicalEncodingName("GB18030"))
                               : detectedEncoding;
    // If the target is not on offer and UTF-8 stands at index 3, the first round finds nothing and
    // the second returns 3.
    for (const QString &wanted : {target, utf8Encoding}) {
        if (const auto offer = std::ranges::find(offers, wanted, &QNEncodingModel::encodingValue);
            offer != offers.end())
            return offer - offers.begin();
    }
    // An empty list gives 0 too, so the result is a valid index only if there are offers.
    return 0;
}
