#pragma once

/// `velmo-fetch ADDRESS SECONDS MAXIMUM_BYTES` makes one GET request, writes the body of the reply to its standard
/// output and exits with one of these. When the time is up it is ended by SIGALRM.
enum class FetchExit { Success = 0, NoReply = 1, ErrorStatus = 2 };
