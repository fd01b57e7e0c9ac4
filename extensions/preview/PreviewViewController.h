#pragma once

#include <QWidget>

class ArchiveEntriesView;

/// The window of the preview program: an archive's entries and the preview of one. It never asks for a password, and
/// tells of no failure but that of a drag, and that the archive could not be read.
class PreviewViewController : public QWidget
{
    Q_OBJECT

public:
    /// Starts the listing.
    explicit PreviewViewController(const QString &archivePath);
    ~PreviewViewController() override;

    ArchiveEntriesView &entries() const { return *m_entries; }

private:
    ArchiveEntriesView *m_entries;
};
