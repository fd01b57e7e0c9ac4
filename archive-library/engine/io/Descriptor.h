#pragma once

#include <string_view>
#include <utility>

#include <cerrno>
#include <unistd.h>

namespace engine {

/// Raises this process's soft limit of descriptors to its hard one, for many jobs at once and the programs that they
/// start. Safe here, since nothing of ours or beneath waits on descriptors with `select`.
void allowAllDescriptors();

/// Owns a file descriptor.
class Descriptor
{
public:
    explicit Descriptor(int number = -1) : m_number(number) {}
    Descriptor(Descriptor &&other) noexcept : m_number(std::exchange(other.m_number, -1)) {}
    ~Descriptor() { close(); }

    Descriptor &operator=(Descriptor &&other) noexcept
    {
        std::swap(m_number, other.m_number);
        return *this;
    }

    explicit operator bool() const { return m_number >= 0; }
    int get() const { return m_number; }

    /// False, with `errno` set, unless all was written.
    [[nodiscard]] bool write(std::string_view bytes) const
    {
        while (!bytes.empty()) {
            const ssize_t written = TEMP_FAILURE_RETRY(::write(m_number, bytes.data(), bytes.size()));
            if (written < 0)
                return false;
            bytes.remove_prefix(written);
        }
        return true;
    }

    /// A network file system may report a failed write only here.
    bool close() { return m_number < 0 || ::close(std::exchange(m_number, -1)) == 0; }

private:
    int m_number;
};

} // namespace engine
