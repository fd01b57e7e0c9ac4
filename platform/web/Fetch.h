#pragma once

#include <QUrl>

#include <chrono>
#include <functional>

class QObject;

struct FetchRequest
{
    QUrl url;
    std::chrono::seconds timeOut{60};
    qsizetype maximumBytes = 256 * 1024;
};

struct FetchReply
{
    QByteArray body;
    bool hasErrorStatus = false;
};

/// Gets a web address past every cache, with certificates checked. Returns at once; `done` runs later on the main
/// thread, and only when a whole reply came within the limits and the context still exists.
///
/// The request is made by a program of its own, which ends with the context. Inside this one, Qt Network would slow
/// the start with its libraries and certificates, and hold up the quit until a name lookup has given up.
void fetch(const FetchRequest &request, QObject *context, std::function<void(const FetchReply &)> done);
