#pragma once

#include <QUrl>

#include <functional>
#include <optional>

class QWidget;

enum class NewFolders { Allowed, Forbidden };

/// Asks the user for one folder, in a sheet of the host's window, and returns at once. The start folder, the message
/// and the prompt (the title of the confirm button) may be empty. The completion gets nothing after Cancel, and is
/// never called without a host. Storing a grant is the caller's business.
void requestFolderAccess(QWidget *host, const QUrl &startFolder, const QString &message, const QString &prompt,
                         std::function<void(const std::optional<QUrl> &folder)> completion,
                         NewFolders newFolders = NewFolders::Allowed);
