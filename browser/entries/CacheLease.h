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

private:
    const std::filesystem::path m_folder;
};
