/*
 * Logs each event name at debug level and appends it to a list in memory, which is read and
 * emptied under one mutex.
 */
#include "platform/Usage.h"

#include <QLoggingCategory>

#include <mutex>

namespace {

Q_LOGGING_CATEGORY(usageLog, "velmo.usage", QtInfoMsg)

std::mutex mutex;
QStringList events;

} // namespace

void Usage::start(const QString & /*appSecret*/, const QString &userIdentifier, const QString &countryCode)
{
    qCDebug(usageLog) << "Recording events for" << userIdentifier << countryCode;
}

void Usage::recordEvent(const QString &name)
{
    qCDebug(usageLog) << name;
    const std::lock_guard lock(mutex);
    events << name;
}

QStringList Usage::recordedEvents()
{
    // The copy is taken under the lock, so later events do not change what the caller holds.
    const std::lock_guard lock(mutex);
    return events;
}

void Usage::forgetRecordedEvents()
{
    const std::lock_guard lock(mutex);
    events.clear();
}
