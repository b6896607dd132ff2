#pragma once
// The figures that both window programs print, one line each, for bench/window.sh: frames per
// second, the median and 99th percentile frame time, the time to the first drawn frame and the
// process's peak memory; for the game, the most draw calls and triangles of a frame.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace bench_window {

using Clock = std::chrono::steady_clock;

inline double millisSince(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

/// Peak resident memory of the process so far, in MB.
inline double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

/// CPU time of every thread of the process so far (the software renderer's too), in ms.
inline double cpuMillis() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](timeval t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

/// Draw calls and triangles of the frame just drawn.
struct Counts {
    long draws = 0, triangles = 0;
};

/// Times `frames` calls of `frame` and prints the line for `scene`, with the most draws and
/// triangles `counts` gave after any frame when it is given.
template <class Frame>
void measure(const std::string& scene, int width, int height, double startMillis, int frames, Frame frame,
             std::function<Counts()> counts = {}) {
    Counts most;
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(frames));
    auto begin = Clock::now();
    double cpuBegin = cpuMillis();
    for (int i = 0; i < frames; ++i) {
        auto t = Clock::now();
        frame();
        times.push_back(millisSince(t));
        if (counts) {
            Counts c = counts();
            most = {std::max(most.draws, c.draws), std::max(most.triangles, c.triangles)};
        }
    }
    double total = millisSince(begin);
    double cpuPerFrame = (cpuMillis() - cpuBegin) / frames;
    std::sort(times.begin(), times.end());
    auto at = [&](double q) {
        return times[std::min(times.size() - 1, static_cast<std::size_t>(q * times.size()))];
    };
    std::printf("scene=%s size=%dx%d frames=%d fps=%.1f p50_ms=%.2f p99_ms=%.2f cpu_ms=%.2f start_ms=%.1f "
                "peak_mb=%.1f",
                scene.c_str(), width, height, frames, frames / (total / 1000), at(0.5), at(0.99), cpuPerFrame,
                startMillis, peakMegabytes());
    if (counts)
        std::printf(" draws=%ld triangles=%ld", most.draws, most.triangles);
    std::printf("\n");
}

} // namespace bench_window
