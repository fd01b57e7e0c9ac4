#pragma once

#include <QLoggingCategory>

/// `qCInfo(appLog) << ...` writes a line to the log file, from any thread. The first line of a run starts a new file.
/// Every other category goes to the console only.
const QLoggingCategory &appLog();

namespace Log {

/// Every program calls this at start-up. It silences debug output, which QT_LOGGING_RULES can turn on again.
void start();

QString logFilePath();

/// Closes the file, so that each test's first line starts one in its own home.
void forgetFile();

} // namespace Log
