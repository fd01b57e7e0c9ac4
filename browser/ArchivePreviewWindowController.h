#pragma once

#include <QPointer>
#include <QWidget>

class ArchivePreviewViewController;
class FilterViewController;
class QAbstractButton;
class ToolbarButton;
struct QNFile;

/// The window of the archive browser, with its toolbar. It deletes itself when it is closed.
class ArchivePreviewWindowController : public QWidget
{
    Q_OBJECT

public:
    /// Shows a new window and starts listing the archive.
    static ArchivePreviewWindowController &open(const QNFile &archive);

    bool isFilterSelected() const { return !m_filterView.isNull(); }

    ArchivePreviewViewController *const archiverPreviewViewController;
    ToolbarButton *const extractAllButton;
    ToolbarButton *const extractSelectedButton;
    QAbstractButton *const searchToolbarItem;
    QAbstractButton *const filterToolbarItem;

private:
    explicit ArchivePreviewWindowController(const QNFile &archive);

    QLayout *setupToolbar();
    void updateToolbarImages();
    void toggleSearch();
    void toggleFilter();
    void extractAll();
    void escape();

    /// Set while the popover is shown.
    QPointer<FilterViewController> m_filterView;
};
