#pragma once

#include <QString>

#include <filesystem>

/// Marks an archive's preview cache as in use. When the last lease of an archive ends, its copies are removed. For any
/// thread.
class CacheLease
{
public:
    explicit CacheLease(const QString &archivePath);
    ~CacheLease();
    Q_DISABLE_COPY_MOVE(CacheLease)

    /// Spares a copy that was dragged out: there is no telling when the receiver has finished with it.
    void keepUntilNextStart(const std::filesystem::path &copy) const;

private:
    const std::filesystem::path m_folder;
};
