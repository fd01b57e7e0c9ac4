#pragma once

#include <QFlags>
#include <QRegularExpression>

class QNLAArchiveFileItem;

enum class FileKind { document = 1, video = 2, audio = 4, image = 8, others = 16, all = 31 };
using FileFilterOptions = QFlags<FileKind>;
Q_DECLARE_OPERATORS_FOR_FLAGS(FileFilterOptions)

/// By the extension, in any case.
FileKind fileKind(const QString &name);

/// Which entries the outline shows. Folders always pass.
struct EntryFilter
{
    /// A regular expression to find in a file's name, in any case. One that does not compile matches nothing.
    QString searchText;
    FileFilterOptions kinds = FileKind::all;

    bool operator==(const EntryFilter &) const = default;
};

/// A filter made ready for many entries, on one thread.
class EntryMatcher
{
public:
    explicit EntryMatcher(const EntryFilter &filter);

    bool accepts(const QNLAArchiveFileItem &item) const;

private:
    bool matchesSearch(const QString &name) const;
    bool passesTypeFilter(const QString &name) const;

    const EntryFilter m_filter;
    const QRegularExpression m_expression;
    /// Plain text is found several times faster without the expression.
    const bool m_isPlainText;
};
