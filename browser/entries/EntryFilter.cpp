/*
 * Judges archive entries by the kind that their extension stands for and by a search text. A
 * matcher copies its filter and compiles the text once, then answers for many entries. Folders
 * pass before either test, and a file must pass both.
 */
#include "browser/entries/EntryFilter.h"

#include "Common/basics/FileTypeChecking.h"
#include "archive-library/QNLAArchiveFileItem.h"
#include "platform/TypeLists.h"

#include <QHash>

#include <algorithm>

namespace {

QHash<QString, FileKind> makeKindTable()
{
    using namespace FileTypeExtensions;
    // An extension that stands in several lists takes the last of these kinds.
    const std::pair<const QStringList &, FileKind> lists[] = {
        {documentExtensions(), FileKind::document},
        {imageExtensions(), FileKind::image},
        {audioExtensions(), FileKind::audio},
        {videoExtensions(), FileKind::video},
    };
    QHash<QString, FileKind> table;
    for (const auto &[extensions, kind] : lists) {
        for (const QString &extension : extensions)
            table.insert(extension, kind);
    }
    return table;
}

// One special character is enough to need the expression: "report" is plain, "a.b" is not. Empty
// text is plain too, and is found in every name.
bool isPlainText(const QString &pattern)
{
    return std::ranges::none_of(pattern, [](QChar letter) { return QStringView(uR"(\^$.|?*+()[{)").contains(letter); });
}

} // namespace

FileKind fileKind(const QString &name)
{
    // Built by the first call and only read afterwards, so matchers on several threads can share
    // it.
    static const QHash<QString, FileKind> kinds = makeKindTable();
    return kinds.value(pathExtension(name).toLower(), FileKind::others);
}

EntryMatcher::EntryMatcher(const EntryFilter &filter)
    : m_filter(filter), m_expression(filter.searchText, QRegularExpression::CaseInsensitiveOption |
                                                            QRegularExpression::UseUnicodePropertiesOption),
      m_isPlainText(isPlainText(filter.searchText))
{}

bool EntryMatcher::accepts(const QNLAArchiveFileItem &item) const
{
    if (item.isDirectory())
        return true;
    const QString name = item.relativePath();
    return passesTypeFilter(name) && matchesSearch(name);
}

bool EntryMatcher::matchesSearch(const QString &name) const
{
    if (m_isPlainText)
        return name.contains(m_filter.searchText, Qt::CaseInsensitive);
    return m_expression.isValid() && m_expression.match(name).hasMatch();
}

bool EntryMatcher::passesTypeFilter(const QString &name) const
{
    // With audio and image chosen, `kinds` is 4 + 8 = 12, and a video's 2 is not in it.
    return m_filter.kinds == FileKind::all || m_filter.kinds.testFlag(fileKind(name));
}
