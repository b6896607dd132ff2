/*
 * Passes each event name to the page's script and turns any error text that comes back into a C++
 * exception.
 */
#include "platform/backend/web/PageAnalyticsSdk.h"

#include <emscripten.h>

#include <stdexcept>
#include <string>

namespace analytics {

namespace {
// clang-format off
EM_JS(int, pageAnalyticsEvent, (const char* name, char* problem, int size), {
    const failed = parkingSdks.analytics(UTF8ToString(name));
    stringToUTF8(failed, problem, size);
    return failed ? 1 : 0;
});
// clang-format on
} // namespace

void PageAnalyticsSdk::logEvent(std::string_view name) {
    // stringToUTF8 stays within the given size, terminator included, so a longer message arrives
    // cut short.
    char problem[256] = "";
    if (pageAnalyticsEvent(std::string(name).c_str(), problem, sizeof problem))
        throw std::runtime_error(std::string("the page's analytics failed: ") + problem);
}

} // namespace analytics
