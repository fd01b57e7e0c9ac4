#pragma once

#include <csignal>

#include <sys/resource.h>

/// Stands in for a full disk: while it lives, a write beyond this size of a file fails, after calling `onExcess`.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes, void (*onExcess)(int) = SIG_IGN)
    {
        m_handler = std::signal(SIGXFSZ, onExcess);
        getrlimit(RLIMIT_FSIZE, &m_before);
        const rlimit limit = {bytes, m_before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The programs that later tests start inherit what the signal does.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_before = {};
    void (*m_handler)(int) = SIG_DFL;
};
