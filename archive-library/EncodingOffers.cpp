#include "archive-library/EncodingOffers.h"

#include "archive-library/engine/Extractor.h"
#include "archive-library/engine/TextEncodings.h"

#include <QCollator>

#include <algorithm>

std::weak_ordering encoding_sort(const QString &left, const QString &right)
{
    QCollator collator{QLocale(QLocale::English)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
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
        catalogue.append({.encodingName = QString(value).replace('_', ' '), .encodingValue = value});
    }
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
        if (!sample || !SanityCheckString(*sample) || !engine::decodeText(names.all, encoding))
            continue;
        offer.encodingContent = QString::fromStdU16String(*sample);
        offers.append(offer);
    }
    return offers;
}

qsizetype preselectedOffer(const QList<QNEncodingModel> &offers, const QString &detectedEncoding, const QLocale &locale)
{
    const QString target = locale.territory() == QLocale::China
                               ? QString::fromStdString(engine::canonicalEncodingName("GB18030"))
                               : detectedEncoding;
    for (const QString &wanted : {target, utf8Encoding}) {
        if (const auto offer = std::ranges::find(offers, wanted, &QNEncodingModel::encodingValue);
            offer != offers.end())
            return offer - offers.begin();
    }
    return 0;
}
