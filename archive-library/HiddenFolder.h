#pragma once

#include <filesystem>

/// A fresh name for the folder in which a job builds its result. Whatever is there in the end is removed.
class HiddenFolder
{
public:
    explicit HiddenFolder(const std::filesystem::path &parent);
    ~HiddenFolder();
    HiddenFolder(const HiddenFolder &) = delete;
    HiddenFolder &operator=(const HiddenFolder &) = delete;

    const std::filesystem::path &path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
