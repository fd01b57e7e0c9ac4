#pragma once

#include <QStringList>

/// The usage client. It keeps the names of this run's events in memory and sends nothing anywhere. For any thread.
namespace Usage {

/// The secret is what a client that reports would sign in with.
void start(const QString &appSecret, const QString &userIdentifier, const QString &countryCode);
void recordEvent(const QString &name);

/// Oldest first.
QStringList recordedEvents();
/// For tests, which run many in one process.
void forgetRecordedEvents();

} // namespace Usage
