#pragma once

#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>

class FilePreview;
class QGridLayout;
class QLabel;
class SpinningProgressIndicatorLayer;

/// The side of the window that shows one file, or a hint, under the progress of the extraction of the next one.
class PreviewPane : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewPane(QWidget *parent = nullptr);

    const FilePreview &preview() const { return *m_preview; }
    const QLabel &previewLabel() const { return *m_previewLabel; }
    const QLabel &noteLabel() const { return *m_noteLabel; }

    void showArchive(const QString &path);
    /// A file in the cache. A link is shown as a link.
    void showCopy(const QString &path);
    void showHint(const QString &text);
    /// A line under whatever is shown, about the archive as a whole; it stays until it is changed.
    void setNote(const QString &text);

    /// Lays the view over the whole pane, and deletes it when anything else is shown.
    void setCover(QWidget *view);

    /// The circle appears after a moment, so that it does not flash for every small file.
    void startProgress();
    void setProgress(double fraction);
    void endProgress();

signals:
    /// A copy that is a real file, and so safe to hand to other programs, has become the one shown.
    void fileShown(const QUrl &previewFileUrl);

private:
    void reset(const QString &hint = {});

    QGridLayout *m_layout;
    FilePreview *m_preview;
    QLabel *m_previewLabel;
    QLabel *m_noteLabel;
    QWidget *m_progressPlate;
    SpinningProgressIndicatorLayer *m_progressCircle;
    QPointer<QWidget> m_cover;
    QTimer m_progressDelay;
};
