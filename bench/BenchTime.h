#pragma once

// Timing and scratch folders shared by the benchmark programs.

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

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

// An empty folder of this process under the system's temporary folder, named by program and purpose.
inline std::filesystem::path ScratchDir(const std::string& program, const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("velmora-bench-" + program + "-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace vel::bench
