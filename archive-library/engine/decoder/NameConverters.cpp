#include "archive-library/engine/decoder/NameConverters.h"

#include <atomic>
#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include <dlfcn.h>
#include <iconv.h>
#include <strings.h>

// libarchive opens a converter for whatever code page an lha header names, any number at all, and the C library
// loads its module from a file at that moment. This definition of iconv_open takes the place of the C library's for
// libarchive, so that once the kept ones are loaded a converter is only ever one of them.

namespace {

using Open = iconv_t (*)(const char *to, const char *from);

/// The one that this definition stands in front of.
Open libraryOpen()
{
    static const auto open = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "iconv_open"));
    return open;
}

/// Latin-1 carries every byte across, and libarchive's lha reader is set to it. CP932 is the code page that lha
/// archives from Windows most often name; each other module would cost every decoder child its loading.
constexpr const char *byteCharset = "ISO-8859-1";
constexpr const char *keptCharsets[] = {byteCharset, "CP932"};
constexpr const char *namesCharset = "UTF-8";

// NOLINTNEXTLINE(performance-no-int-to-ptr): the value by which iconv_open says that it failed.
const iconv_t noConverter = iconv_t(-1);

std::atomic<bool> isSealed = false;
std::vector<iconv_t> kept;

bool isKept(const char *to, const char *from)
{
    if (!to || !from || strcasecmp(to, namesCharset) != 0)
        return false;
    for (const char *charset : keptCharsets) {
        if (strcasecmp(from, charset) == 0)
            return true;
    }
    return false;
}

} // namespace

extern "C" iconv_t iconv_open(const char *to, const char *from)
{
    const Open open = libraryOpen();
    if (!open) {
        errno = EINVAL;
        return noConverter;
    }
    if (!isSealed || isKept(to, from))
        return open(to, from);
    if (isKept(to, byteCharset))
        return open(to, byteCharset);
    errno = EINVAL;
    return noConverter;
}

namespace engine {

void keepNameConverters()
{
    if (isSealed.exchange(true))
        return;
    for (const char *charset : keptCharsets) {
        // An open converter holds its module loaded; one that closes lets it go after a while.
        if (const iconv_t converter = libraryOpen() ? libraryOpen()(namesCharset, charset) : noConverter;
            converter != noConverter)
            kept.push_back(converter);
    }
}

} // namespace engine
