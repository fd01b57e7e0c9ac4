#include "Common/passwords/MaskedPassword.h"

#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

constexpr QChar bullet = u'●';

QStringList charactersOf(const QString &text)
{
    QStringList characters;
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype start = 0, end = 0; (end = boundaries.toNextBoundary()) > 0; start = end)
        characters << text.mid(start, end - start);
    return characters;
}

} // namespace

MaskedPassword MaskedPassword::of(const QString &realPassword)
{
    return {realPassword, QString(charactersOf(realPassword).size(), bullet)};
}

MaskedPassword QNUtil::maskedPassword(bool isSecure, const QString &newText, const QString &realPassword,
                                      qsizetype cursor)
{
    if (!isSecure)
        return MaskedPassword::of(newText);

    // Bullets are counted rather than clusters: a typed accent would form one cluster with the bullet before it.
    const QStringList characters = charactersOf(realPassword);
    const QString typed = QString(newText).remove(bullet);
    const qsizetype start = std::min(newText.left(std::max<qsizetype>(cursor, 0)).count(bullet), characters.size());
    // The bullets that went were selected or deleted, and all that is not a bullet was typed or pasted: a paste over
    // a selection replaces it whole, as in any field, rather than keeping what was selected and losing what was pasted.
    const qsizetype removed = std::max<qsizetype>(characters.size() - newText.count(bullet), 0);
    return MaskedPassword::of(characters.mid(0, start).join("") + typed + characters.mid(start + removed).join(""));
}
