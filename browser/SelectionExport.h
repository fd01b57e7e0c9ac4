#pragma once

#include "browser/ProgressSheet.h"
#include "browser/entries/EntryExtractor.h"

/// Copies entries that are in the cache into a folder, and tells the user how that went. It deletes itself when it has
/// ended, and stops when its presenter goes.
class SelectionExport : public QObject
{
    Q_OBJECT

public:
    SelectionExport(const QString &folder, QWidget &presenter);
    ~SelectionExport() override;

    void exportItems(const EntryExtractor &extractor, const QNLAArchiveFileItem::Items &items);

private:
    void report(const QStringList &written, bool hasFailure);

    const QString m_folder;
    QWidget &m_presenter;
    const std::shared_ptr<std::atomic<bool>> m_isStopped = std::make_shared<std::atomic<bool>>(false);
    ProgressSheet m_sheet;
};
