#include "archive-library/Logging.h"

Q_LOGGING_CATEGORY(archiveLog, "velmo.archive", QtWarningMsg)
