/*
 * Runs frames on the calling thread until the loop reports its end, sleeping between them for any
 * positive idle time, then returns the finishing step's result.
 */
#include "platform/backend/window/WindowDriver.h"

#include <thread>

namespace engine::window {

int runFrameLoop(std::unique_ptr<WindowDriver> driver, const WindowOptions& options, std::ostream& err) {
    FrameLoop loop(*driver, options);
    while (loop.frame())
        if (double idle = loop.idle(); idle > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(idle));
    return finishFrameLoop(*driver, options, err);
}

bool framesGoOnAfterReturn() {
    return false;
}

} // namespace engine::window
