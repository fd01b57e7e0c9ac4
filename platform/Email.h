#pragma once

#include <QStringList>

#include <functional>

struct Email
{
    QString recipient;
    QString subject;
    QString body;
    /// Paths. Those that name no readable file are left out.
    QStringList attachments;
};

/// Opens the message in the user's mail program and returns at once. `failed` runs on the main thread.
void composeEmail(const Email &email, std::function<void()> failed);
