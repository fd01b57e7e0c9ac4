#include "archive-library/Logging.h"

#include "archive-library/engine/remote/ChildProcess.h"

Q_LOGGING_CATEGORY(archiveLog, "velmo.archive", QtWarningMsg)

namespace {

// The engine has no log of its own. A decoder that its filter ends reads like damage to the job, so the log is where
// a call that the allow list lacks shows up.
const bool isNoticingFilterEnds = [] {
    engine::setFilterEndNotice([](const std::string &what) {
        qCWarning(archiveLog, "The decoder was ended by its filter, in the %s", what.c_str());
    });
    return true;
}();

} // namespace
