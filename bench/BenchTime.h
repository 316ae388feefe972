#pragma once

// Timing and scratch folders shared by the benchmark programs.

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace vel::bench {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// This thread's processor time, in milliseconds: on a busy machine a frame's own cost, without the
// time other programs held the core.
inline double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The floor frames are measured against: one memset of a 1080 × 1920 RGBA frame on this thread, in
// processor time, the median of 101. The frames written in turn are eight (66 MB, more than the
// processor's caches hold), so each write reaches memory as a frame's does; the memory is touched
// before, so no page is new. Measured anew by each benchmark that reports against it, so the two
// share the machine's state.
inline double FloorMs() {
    constexpr size_t kFrame = size_t{1080} * 1920 * 4;
    constexpr int kFrames = 8;
    std::vector<uint8_t> frames(kFrame * kFrames, 1);
    std::vector<double> times;
    for (int i = 0; i < 101; ++i) {
        uint8_t* frame = frames.data() + kFrame * static_cast<size_t>(i % kFrames);
        const double t0 = ThreadCpuMs();
        std::memset(frame, i, kFrame);
        benchmark::DoNotOptimize(frame);
        benchmark::ClobberMemory();
        times.push_back(ThreadCpuMs() - t0);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Frames timed one by one (milliseconds): the median, 99th percentile and slowest, each also as a
// multiple of the floor (x_median, x_p99, x_max), and the floor itself.
inline void ReportFrames(benchmark::State& state, std::vector<double> ms, double floorMs) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2], p99 = ms[ms.size() * 99 / 100], most = ms.back();
    state.counters["floor_ms"] = floorMs;
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["max_ms"] = most;
    state.counters["x_median"] = median / floorMs;
    state.counters["x_p99"] = p99 / floorMs;
    state.counters["x_max"] = most / floorMs;
}

// An empty folder of this process under the system's temporary folder, named by program and purpose.
inline std::filesystem::path ScratchDir(const std::string& program, const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("velmora-bench-" + program + "-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace vel::bench
