#include "platform/engine/PageSdks.h"

namespace engine {

// No page around the game on the desktop.
PageSdks pageSdks(Engine&, const PageSdkChoice&) {
    return {};
}

} // namespace engine
