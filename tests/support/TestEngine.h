#pragma once
// A fresh engine with in-memory services and a captured log, plus a headless driver.

#include "platform/backend/HeadlessDriver.h"
#include "platform/engine/Engine.h"

#include <memory>

namespace testing_support {

struct TestEngine {
    explicit TestEngine(engine::EngineSettings settings = {});

    engine::Engine& operator*() { return *engine; }
    engine::Engine* operator->() { return engine.get(); }

    std::shared_ptr<engine::Log> log;
    std::unique_ptr<engine::Engine> engine;
    engine::HeadlessDriver driver;
};

} // namespace testing_support
