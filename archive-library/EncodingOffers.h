#pragma once

#include <QList>
#include <QString>

#include <compare>

class QLocale;

namespace engine {
struct UndecodedNames;
}

/// One way to read an archive's names.
struct QNEncodingModel
{
    QString encodingName;    ///< As shown to the user.
    QString encodingContent; ///< A name of the archive, read this way.
    QString encodingValue;   ///< What the engine calls the encoding.
};

inline const QString utf8Encoding = QStringLiteral("UTF-8");

/// Orders names without regard to case, and the numbers in them by value.
std::weak_ordering encoding_sort(const QString &left, const QString &right);

/// Whether every surrogate is one of a pair.
bool SanityCheckString(QStringView text);

/// The catalogue of encodings, sorted by name and without content.
QList<QNEncodingModel> encodings();

/// The encodings of the catalogue that turn the names into well-formed text.
QList<QNEncodingModel> getEncodingList(const engine::UndecodedNames &names);

/// The index of the offer to select at first: GB 18030 in mainland China, elsewhere the detected encoding; failing
/// that UTF-8, and then the first.
qsizetype preselectedOffer(const QList<QNEncodingModel> &offers, const QString &detectedEncoding,
                           const QLocale &locale);
