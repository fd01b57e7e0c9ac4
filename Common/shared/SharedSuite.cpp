/*
 * Keeps the pending menu task and the files to open in the settings suite named by the shared
 * group. The accessors for URLs all pass through urls() and setUrls(), which turn them into
 * encoded strings and back, while the action is stored as a plain number.
 */
#include "Common/shared/SharedSuite.h"

#include "Common/shared/GlobalVariables.h"

namespace {

constexpr Setting<int> pendingAction{"RightMouseActionKey", 0};
constexpr Setting<QStringList> pendingSelection{"RightMouseSelectedUrlsKey"};
constexpr Setting<QStringList> openedFiles{"applicationOpenFromFileUrls"};

} // namespace

SharedSuite::SharedSuite() : SettingsStore(GlobalVariables::SharedGroupSuiteName) {}

WormMessageAction SharedSuite::RightMouseAction()
{
    // Nothing stored reads as 0, and a number outside the known actions also becomes `extract`.
    return wormMessageAction(value(pendingAction));
}

void SharedSuite::setRightMouseAction(WormMessageAction action)
{
    set(pendingAction, int(action));
}

SharedSuite::Urls SharedSuite::RightMouseSelectedUrls()
{
    return urls(pendingSelection);
}

void SharedSuite::setRightMouseSelectedUrls(const Urls &urls)
{
    setUrls(pendingSelection, urls);
}

SharedSuite::Urls SharedSuite::openedFileURLs()
{
    return urls(openedFiles);
}

void SharedSuite::setOpenedFileURLs(const Urls &urls)
{
    setUrls(openedFiles, urls);
}

SharedSuite::Urls SharedSuite::urls(Setting<QStringList> setting)
{
    const std::optional<QStringList> strings = stored(setting);
    if (!strings)
        return std::nullopt;
    QList<QUrl> urls = QUrl::fromStringList(*strings);
    // Strings that are no valid URL are dropped one by one. If none is left the result is an empty
    // list, which still differs from none.
    urls.removeIf([](const QUrl &url) { return !url.isValid(); });
    return urls;
}

void SharedSuite::setUrls(Setting<QStringList> setting, const Urls &urls)
{
    if (urls)
        set(setting, QUrl::toStringList(*urls, QUrl::FullyEncoded));
    else
        remove(setting);
}

SharedSuite &sharedSuite()
{
    // Never destroyed: workers may still read settings while the process exits.
    static auto &suite = *new SharedSuite;
    return suite;
}
