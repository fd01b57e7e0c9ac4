#pragma once

#include "platform/preview/PreviewContent.h"

#include <QWidget>

#include <functional>
#include <optional>

/// Shows a picture, a text or a PDF document, and the icon of any other file, over its name, kind and size. It runs
/// nothing and fetches nothing.
class FilePreview : public QWidget
{
    Q_OBJECT

public:
    explicit FilePreview(QWidget *parent = nullptr);

    /// Returns at once; what was shown stays until the file has been read. The last call counts. `sizeOf`, when
    /// given, tells the size to show in place of the file's own, on the thread that reads it.
    void showFile(const QString &path, Links links, std::function<qint64(const QString &path)> sizeOf = {});
    void clear();

    /// What is on screen; it has no name while nothing is.
    const PreviewContent &content() const { return m_content; }

private:
    struct Request
    {
        QString path;
        Links links;
        std::function<qint64(const QString &path)> sizeOf;
    };

    void loadWaitingRequest();
    void display(const PreviewContent &content);

    PreviewContent m_content;
    QWidget *m_page = nullptr;
    std::optional<Request> m_waiting;
    /// Counts the calls, to tell a file that is no longer wanted.
    int m_generation = 0;
    int m_runningLoads = 0;
};
