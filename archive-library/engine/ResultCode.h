#pragma once

namespace engine {

enum ResultCode : int {
    Success = 0,
    UnknownFailure = 1,
    InputError = 2, ///< Also a missing volume.
    OutputError = 3,
    /// The archive could not be read to its end, but every entry reported whole before that is whole: it is cut
    /// short, or damaged where each entry has a checksum of its own.
    Truncated = 4,
    IllegalData = 6,
    NotSupported = 7,
    DecompressionFailed = 9,
    Stopped = 13,
    WrongPassword = 15,
    /// The archive, or one of its volumes, is there but may not be read.
    NoReadPermission = 16,
    /// What had to be unpacked before it could be read did not fit in the temporary folder.
    TemporaryFolderFull = 17,
};

/// For diagnostics, not for the interface.
constexpr const char *describe(ResultCode code)
{
    switch (code) {
    case Success:
        return "no error";
    case InputError:
        return "the archive or one of its volumes could not be read";
    case OutputError:
        return "the destination could not be written";
    case Truncated:
        return "the archive is cut short";
    case IllegalData:
        return "the archive is damaged";
    case NotSupported:
        return "the format is not supported";
    case DecompressionFailed:
        return "decompression failed";
    case Stopped:
        return "stopped on request";
    case WrongPassword:
        return "wrong password";
    case NoReadPermission:
        return "no permission to read the archive or one of its volumes";
    case TemporaryFolderFull:
        return "the temporary folder has too little room";
    case UnknownFailure:
        break;
    }
    return "unknown failure";
}

} // namespace engine
