/*
 * Makes an engine whose log is captured, creating the log when the settings bring none.
 */
#include "support/TestEngine.h"

namespace testing_support {

static std::unique_ptr<engine::Engine> makeEngine(engine::EngineSettings& settings,
                                                  std::shared_ptr<engine::Log>& log) {
    if (!settings.log)
        settings.log = std::make_shared<engine::Log>();
    settings.log->setCapture(true);
    log = settings.log;
    return std::make_unique<engine::Engine>(settings);
}

// makeEngine fills `log` while `engine` is initialized, so `log` must stay declared first.
TestEngine::TestEngine(engine::EngineSettings settings)
    : engine(makeEngine(settings, log)), driver(*engine) {}

} // namespace testing_support
