#include "platform/engine/SystemBrowser.h"

#include <emscripten.h>

namespace engine {

namespace {

// A new tab that has no hold on the game's page (no window.opener, no referrer).
// clang-format off
EM_JS(int, openInNewTab, (const char* url), {
    return window.open(UTF8ToString(url), "_blank", "noopener,noreferrer") !== undefined ? 1 : 0;
});
// clang-format on

} // namespace

// In the browser the page opens the address itself; there is no opener program to start.
bool openInSystemBrowser(const std::string& url, const std::string&) {
    return openInNewTab(url.c_str()) != 0;
}

} // namespace engine
