#pragma once

#include <QWidget>

class FilePreview;

/// A small window with the preview of one of the user's own files. Space and Escape close it.
class PreviewPanel : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewPanel(QWidget *parent = nullptr);

    /// Also brings the window to the front. An empty path leaves it without an item.
    void showFile(const QString &path);

    const FilePreview &preview() const { return *m_preview; }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    FilePreview *m_preview;
};
