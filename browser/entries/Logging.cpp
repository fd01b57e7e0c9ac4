/*
 * Defines the logging category, with debug and info messages off by default.
 */
#include "browser/entries/Logging.h"

Q_LOGGING_CATEGORY(browserLog, "velmo.browser", QtWarningMsg)
