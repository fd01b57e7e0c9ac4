/*
 * Lets a test act on the entry outline and the preview pane of the window it is given, through
 * mouse events. indexOf() leads from a path to a row, positionOf() brings that row into view and
 * gives the point to click, and the waiting methods poll until the window has caught up.
 * writeSampleFiles() lays down the files that tests pack into archives.
 */
#pragma once

#include "archive-library/PreviewCache.h"
#include "browser/pane/ArchiveEntriesView.h"
#include "browser/pane/EntryOutline.h"
#include "browser/pane/PreviewPane.h"
#include "platform/preview/FilePreview.h"
#include "tests/support/Files.h"
#include "tests/support/Support.h"

#include <QTest>

/// A user at the outline and the preview of a window.
class Entries
{
public:
    explicit Entries(QWidget &window) : view(*window.findChild<ArchiveEntriesView *>()), outline(view.outline()) {}

    void waitForListing() const
    {
        ASSERT_TRUE(waitUntil([this] { return !outline.isLoading(); }));
    }

    /// The paths of the rows that are not folded away, from the top.
    QStringList rows() const
    {
        QStringList paths;
        for (QModelIndex row = outline.model()->index(0, 0); row.isValid(); row = outline.indexBelow(row))
            paths << outline.entries().itemAt(row)->fullPath();
        return paths;
    }

    QModelIndex indexOf(const QString &path) const
    {
        QModelIndex index;
        for (const QString &name : path.split('/')) {
            const QModelIndex first = outline.model()->index(0, 0, index);
            // Takes one exact match among the siblings, by displayed name, so a name with control
            // characters has to be given as the outline shows it. Without a match, value(0) gives
            // an invalid index.
            index = outline.model()->match(first, Qt::DisplayRole, name, 1, Qt::MatchExactly).value(0);
            if (!index.isValid())
                throw std::runtime_error("No entry " + path.toStdString());
        }
        return index;
    }

    QPoint positionOf(const QString &path) const
    {
        // Scrolling comes first because it also opens folded parents, and visualRect gives a point
        // that can be clicked only for a row in view.
        outline.scrollTo(indexOf(path));
        return outline.visualRect(indexOf(path)).center();
    }

    void click(const QString &path, Qt::KeyboardModifiers modifiers = {}) const
    {
        QTest::mouseClick(outline.viewport(), Qt::LeftButton, modifiers, positionOf(path));
    }

    void doubleClick(const QString &path) const
    {
        click(path);
        QTest::mouseDClick(outline.viewport(), Qt::LeftButton, {}, positionOf(path));
    }

    const PreviewContent &shown() const { return view.pane().preview().content(); }

    [[nodiscard]] bool comesToShow(const QString &text) const
    {
        return waitUntil([&] {
            const auto *body = std::get_if<QString>(&shown().body);
            return body && *body == text;
        });
    }

    QString cacheFolder() const { return PreviewCache(view.extractor().archivePath()).folder(); }

    ArchiveEntriesView &view;
    // Taken from view in the constructor, so it has to stay declared after it.
    EntryOutline &outline;
};

/// The usual content of the archives in these tests. Each text file holds its own name.
inline void writeSampleFiles()
{
    for (const QString path : {"docs/a.txt", "docs/deep/b.txt", "top.txt"})
        writeFile(path, path.section('/', -1).toUtf8());
    makeFolder("docs/empty");
}
