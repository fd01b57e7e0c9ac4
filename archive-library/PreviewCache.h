#pragma once

#include <QString>

#include <filesystem>
#include <vector>

/// The folder that holds the entries of one archive that were extracted for preview.
class PreviewCache
{
public:
    explicit PreviewCache(const QString &archivePath);

    const QString &folder() const { return m_folder; }

    /// Changes whenever one of the files does.
    static QByteArray fingerprintOf(const std::vector<std::filesystem::path> &volumes);

    /// Drops the content unless it came from the archive with this fingerprint.
    void dropIfStale(const QByteArray &fingerprint) const;

    /// Readies the folder for entries of the archive with this fingerprint.
    bool prepare(const QByteArray &fingerprint) const;

    void drop() const;

    /// Marks a copy that was dragged out: there is no telling when the receiver has finished with it.
    static void keepUntilNextStart(const std::filesystem::path &copy);
    static bool isKept(const std::filesystem::path &copy);
    static bool holdsKeptCopy(const std::filesystem::path &folder);

private:
    QString fingerprintPath() const;

    QString m_folder;
};
