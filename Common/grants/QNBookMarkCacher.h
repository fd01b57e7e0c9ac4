#pragma once

#include <QMap>
#include <QStringList>
#include <QUrl>

#include <mutex>

/// The folders that the user has allowed the application to work in. Any thread may use it.
class QNBookMarkCacher
{
public:
    /// The bookmark of each granted path.
    using BookMarks = QMap<QString, QByteArray>;

    static QNBookMarkCacher &shared();

    /// Starts with the grants in the settings.
    QNBookMarkCacher();

    BookMarks currentBookMarks() const;

    /// For start-up: forgets the grants that exist but no longer open. One that is gone may be on an unplugged drive,
    /// and stays.
    void loadBookMarks();

    /// Whether this is one of the folders in which drives are mounted, or lies within one.
    static bool isOnExternalVolume(const QString &path);
    QStringList externalVolumeBookMarkPaths() const;

    /// Whether a grant for the URL, or for a folder above it, opens.
    bool accessBookMark(const QUrl &url) const;

    void store(const QList<QUrl> &urls);
    void removeBookMark(const QString &path);

private:
    friend void forgetGrants();
    void removeFirstWithin(const QString &folder);
    void save() const;

    mutable std::mutex m_mutex;
    BookMarks m_bookMarks;
};

/// Drops the shared grants for those in the settings, so that each test starts afresh.
void forgetGrants();
