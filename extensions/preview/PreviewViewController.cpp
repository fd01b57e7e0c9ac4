/*
 * Builds the preview window around one view of an archive's entries. The constructor lays the view
 * out, connects its signals to hints in the preview pane or to a message over the window, and only
 * then starts the listing. After that the window merely reacts to what the view reports.
 */
#include "extensions/preview/PreviewViewController.h"

#include "Common/basics/QNError.h"
#include "browser/entries/Logging.h"
#include "browser/pane/ArchiveEntriesView.h"
#include "browser/pane/PreviewPane.h"
#include "controls/QNMessageHUD.h"
#include "platform/Localization.h"
#include "platform/ShownName.h"

#include <QFileInfo>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Stands in where a source of passwords is required: a password error is logged and nobody is
// asked.
class NoPasswords : public PasswordSource
{
    void passwordErrorOnPreviewExtraction(const QString &) override { qCWarning(browserLog, "Password error"); }
};

} // namespace

PreviewViewController::PreviewViewController(const QString &archivePath)
    : m_entries(new ArchiveEntriesView(archivePath, std::make_shared<NoPasswords>()))
{
    setWindowTitle(shownName(QFileInfo(archivePath).fileName()));
    setMinimumHeight(300);
    resize(880, 520);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    // The view was made without a parent; the layout gives it to this window, which then deletes
    // it.
    layout->addWidget(m_entries);
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)})
        new QShortcut(keys, this, this, &QWidget::close);

    const auto showHint = [this] { m_entries->pane().showHint(localized("PreviewViewController.FolderHint"_key)); };
    connect(m_entries, &ArchiveEntriesView::folderSelected, this, showHint);
    // A drag is the one request whose failure would otherwise go unseen: the file simply never arrives.
    connect(m_entries, &ArchiveEntriesView::dragFailed, this, [this](ExtractionOutcome outcome) {
        // Only notWritten is told as a write error; any other failed outcome is told as a failed
        // copy.
        const QNError error = outcome == ExtractionOutcome::notWritten ? QNError::writeError : QNError::copyFileError;
        showHUDMessage(this, localizedMessage(error), HudType::Error);
    });
    // It asks nothing, so a list that cannot be had is only told.
    connect(m_entries, &ArchiveEntriesView::loadFailed, this,
            [this] { m_entries->pane().showHint(localized("PreviewViewController.Unreadable"_key)); });
    m_entries->pane().showArchive(archivePath);
    // Comes after the connections, so that an early failure of the listing still reaches its hint.
    m_entries->loadArchiveItems();
}

PreviewViewController::~PreviewViewController()
{
    qCDebug(browserLog, "PreviewViewController deinited");
}
