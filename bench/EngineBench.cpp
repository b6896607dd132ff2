// The cost of one headless frame, empty and with many live objects.

#include "platform/backend/HeadlessDriver.h"
#include "platform/engine/Engine.h"

#include <benchmark/benchmark.h>

namespace {

/// A component that does a little work every frame, like a typical game behaviour.
struct Spinner : engine::Component {
    void update() override {
        transform().rotate({0, 90.0f * static_cast<float>(engine().time().deltaTime()), 0});
    }
};

void headlessFrame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    engine::Engine e;
    e.scenes().setBuildList({{0, "Bench", [objects](engine::Scene& s) {
                                  for (int i = 0; i < objects; ++i) {
                                      auto& o = s.createObject("Object" + std::to_string(i));
                                      o.addComponent<Spinner>();
                                  }
                              }}});
    engine::HeadlessDriver driver(e);
    driver.start(0);
    driver.frame();
    for (auto _ : state)
        driver.frame();
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(headlessFrame)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
