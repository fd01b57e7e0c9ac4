#pragma once

#include "archive-library/engine/ResultCode.h"
#include "archive-library/engine/io/Source.h"

#include <exception>

struct archive;
struct archive_entry;

namespace engine {

/// A libarchive reader over one of our inputs. Failures and stops from beneath are carried across its C frames.
class LibArchiveReader
{
public:
    /// Chooses the formats and filters.
    using SetUp = void (*)(archive *);

    /// Seeks when the input is a `SourceInput`. The input outlives the reader.
    LibArchiveReader(Input &input, SetUp setUp, const Operation &operation);

    archive *handle() const { return m_handle.get(); }

    /// libarchive's status. An input in none of the formats fails here, at the first header.
    int readHeader(archive_entry *&entry);

    /// The current entry's bytes.
    std::unique_ptr<Input> content(std::int64_t size);

    /// What a fatal status stands for: a reader that wanted more than the input had was cut short, and then what it
    /// gave before is sound.
    ResultCode fatalCode() const;

private:
    class Content;
    struct Callbacks;

    int checked(int status);

    Input &m_input;
    SourceInput *m_seekable;
    const Operation &m_operation;
    std::exception_ptr m_failure;
    bool m_hasReachedEnd = false;
    std::unique_ptr<archive, int (*)(archive *)> m_handle;
    bool m_isOpen = false;
};

/// libarchive converts names to the encoding of the thread's locale, which is UTF-8 while this object lives.
class Utf8Locale
{
public:
    Utf8Locale();
    ~Utf8Locale();
    Utf8Locale(const Utf8Locale &) = delete;
    Utf8Locale &operator=(const Utf8Locale &) = delete;

private:
    locale_t m_previous;
};

/// Loads, for the life of the process, the locale and the character sets that readers convert names with, so that
/// decoding opens no file of its own once the process is confined.
void loadNameConversions();

} // namespace engine
