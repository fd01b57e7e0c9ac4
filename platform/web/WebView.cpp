/*
 * Checks the address, then hands over to the module's entry point, which is looked up on the first
 * valid address and remembered, even when the lookup fails.
 */
#include "platform/web/WebView.h"

#include "platform/Modules.h"
#include "platform/web/WebAddress.h"

QWidget *makeWebView(const QUrl &url, const LoadEnded &loadEnded)
{
    if (!isWebAddress(url))
        return nullptr;
    static const auto make = moduleFunction<decltype(velmoMakeWebView)>("VelmoWeb", "velmoMakeWebView");
    return make ? make(url, loadEnded) : nullptr;
}
