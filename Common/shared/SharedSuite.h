#pragma once

#include "Common/shared/WormMessage.h"
#include "platform/SettingsStore.h"

/// The settings that the application shares with the file manager's plug-in.
class SharedSuite : public SettingsStore
{
public:
    /// None when nothing is stored; setting none removes the key.
    using Urls = std::optional<QList<QUrl>>;

    static constexpr Setting<bool> hideActionExtract{"hideActionExtract", false};
    static constexpr Setting<bool> hideActionPreview{"hideActionPreview", false};
    static constexpr Setting<bool> hideActionCompress{"hideActionCompress", false};

    SharedSuite();

    // The task that waits for the application to start. Store the action first: the selection is what marks a task.
    WormMessageAction RightMouseAction();
    void setRightMouseAction(WormMessageAction action);
    Urls RightMouseSelectedUrls();
    void setRightMouseSelectedUrls(const Urls &urls);

    /// The files that the desktop asked the application to open, until the main page takes them.
    Urls openedFileURLs();
    void setOpenedFileURLs(const Urls &urls);

private:
    Urls urls(Setting<QStringList> setting);
    void setUrls(Setting<QStringList> setting, const Urls &urls);
};

SharedSuite &sharedSuite();
