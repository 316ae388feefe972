// The game as a player and the test suite feel it, headless at 1080x1920: frames of the dress-up and
// make-up screens and of the camera glide between them, loading the dress-up scene cold and warm,
// headless runs (frames only, and a scripted run with three make-up visits), heap allocations per
// steady frame of every scene, peak memory of the scripted run, and the frame that takes a capture.
//
//   BM_DressUpFrame / BM_MakeupZoomFrame   steady frames once the camera has stopped
//   BM_GlideToMakeup / BM_GlideBack        frames 1-240 after the switch; max_ms is the slowest frame,
//                                          *_cpu_ms the same in processor time (robust on a busy machine),
//                                          allocs_per_frame / most_allocs the heap allocations
//   BM_GlideAllocations                    the same allocations in the first glide of a run, which
//                                          also makes what the make-up screen shows for the first time
//   BM_ColdLoad                            a new run to its first drawn frame of MainGame
//   BM_ColdProcess                         the velmora program started, one frame of MainGame, exited
//   BM_WarmReload                          MainGame loaded again in the same run, one frame
//   BM_HeadlessFrames / BM_HeadlessVisits  x_realtime is game time over wall time
//   BM_SteadyAllocations                   allocations (and bytes) per steady frame, a counting allocator
//   BM_PeakMemory                          the largest resident size of the scripted run, in its own process
//   BM_CaptureFrame                        a frame that asks for a screen capture (encoding included
//                                          where it happens on the frame)

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <vector>

#include "game/dressup/MainGameScript.h"
#include "platform/core/Log.h"
#include "platform/headless/Driver.h"
#include "platform/headless/FrontEnd.h"
#include "platform/headless/Runtime.h"
#include "platform/io/BackgroundWrites.h"
#include "platform/render/Renderer.h"

#include "BenchGame.h"
#include "BenchTime.h"
#include "CountingAllocator.h"

namespace vel {
namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::Ms;
using bench::ThreadCpuMs;

fs::path DataDir(const char* name) {
    return bench::ScratchDir("game", name);
}

RuntimeOptions Options(const char* name, const std::string& scene) {
    RuntimeOptions o;
    o.contentDir = VELMORA_CONTENT_DIR;
    o.dataDir = DataDir(name);
    o.firstScene = scene;
    o.seed = 1;
    return o;
}

// A run of the game with its headless services, on one scene.
struct Game : bench::GameRun {
    Game(const char* name, const std::string& scene) : GameRun(Options(name, scene)) {}
    game::MainGameScript* Main() { return Find<game::MainGameScript>("GameManager"); }
};

void Steady(benchmark::State& state, bool makeup) {
    Game g("steady", "MainGame");
    if (!g.Ok(state)) return;
    if (makeup) g.Main()->GotoMakeup();
    g.Frames(600);  // the glide over, text rasterised
    for (auto _ : state) g.runtime->Step();
}
void BM_DressUpFrame(benchmark::State& state) {
    Steady(state, false);
}
void BM_MakeupZoomFrame(benchmark::State& state) {
    Steady(state, true);
}
BENCHMARK(BM_DressUpFrame)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_MakeupZoomFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

// Each iteration is one glide: 240 frames timed one by one, after the camera settled on the other
// framing.
void Glide(benchmark::State& state, bool toMakeup) {
    Game g("glide", "MainGame");
    if (!g.Ok(state)) return;
    game::MainGameScript* main = g.Main();
    // Both framings once first, so that what each screen shows has been drawn before (a window makes
    // the scene's pictures in the background meanwhile).
    main->GotoMakeup();
    g.Frames(600);
    main->GotoDressup();
    g.Frames(600);
    std::vector<double> frames, cpu;
    long long allocations = 0, mostAllocations = 0;
    for (auto _ : state) {
        toMakeup ? main->GotoDressup() : main->GotoMakeup();
        g.Frames(600);
        toMakeup ? main->GotoMakeup() : main->GotoDressup();
        double total = 0;
        for (int i = 0; i < 240; ++i) {
            const auto t0 = Clock::now();
            const double c0 = ThreadCpuMs();
            const long long a0 = gAllocations.load();
            g.runtime->Step();
            const double ms = Ms(Clock::now() - t0);
            const long long a = gAllocations.load() - a0;
            allocations += a;
            mostAllocations = std::max(mostAllocations, a);
            cpu.push_back(ThreadCpuMs() - c0);
            frames.push_back(ms);
            total += ms;
        }
        state.SetIterationTime(total / 1000 / 240);
    }
    std::sort(frames.begin(), frames.end());
    std::sort(cpu.begin(), cpu.end());
    if (frames.empty()) return;
    state.counters["min_ms"] = frames.front();
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["max_ms"] = frames.back();
    state.counters["median_cpu_ms"] = cpu[cpu.size() / 2];
    state.counters["p99_cpu_ms"] = cpu[cpu.size() * 99 / 100];
    state.counters["max_cpu_ms"] = cpu.back();
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames.size());
    state.counters["most_allocs"] = static_cast<double>(mostAllocations);
}
void BM_GlideToMakeup(benchmark::State& state) {
    Glide(state, true);
}
void BM_GlideBack(benchmark::State& state) {
    Glide(state, false);
}
BENCHMARK(BM_GlideToMakeup)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_GlideBack)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_ColdLoad(benchmark::State& state) {
    for (auto _ : state) {
        Game g("cold", "MainGame");
        if (!g.Ok(state)) return;
        g.runtime->Step();
        state.PauseTiming();
        g.front.reset();
        g.runtime.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColdLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

// Runs the velmora program with these arguments; its wall time, exit status and peak resident size.
struct ProcessRun {
    double ms = 0;
    int status = -1;
    long maxRssKiB = 0;
};
ProcessRun RunProgram(std::vector<std::string> args) {
    ProcessRun r;
    const auto t0 = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::vector<char*> argv;
        std::string program = VELMORA_BINARY;
        argv.push_back(program.data());
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (!std::freopen("/dev/null", "w", stdout)) _exit(127);
        ::execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid > 0 && ::wait4(pid, &status, 0, &usage) == pid) {
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.maxRssKiB = usage.ru_maxrss;
    }
    r.ms = Ms(Clock::now() - t0);
    return r;
}

void BM_ColdProcess(benchmark::State& state) {
    const fs::path data = DataDir("process");
    std::ofstream(data / "setup.script") << "prefs-set-int FirstTime 1\n";
    for (auto _ : state) {
        const ProcessRun r = RunProgram({"--headless", "--scene", "MainGame", "--data-dir", data.string(),
                                         "--script", (data / "setup.script").string(), "--frames", "1"});
        if (r.status != 0) {
            state.SkipWithError("velmora failed");
            return;
        }
        state.SetIterationTime(r.ms / 1000);
    }
}
BENCHMARK(BM_ColdProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_WarmReload(benchmark::State& state) {
    Game g("warm", "MainGame");
    if (!g.Ok(state)) return;
    g.Frames(2);
    for (auto _ : state) {
        g.runtime->engine().LoadSceneNow("MainGame");
        g.runtime->Step();
    }
}
BENCHMARK(BM_WarmReload)->Unit(benchmark::kMillisecond)->MinTime(1);

// Three visits to the make-up screen, each with a list opened, then back to dress-up.
const char* kVisitsScript = R"(prefs-set-int FirstTime 1
wait 1
tap Canvas/GotoMakeupButton
wait 5
tap Canvas/MakeupCategories/LipstickButton
wait 1
tap Canvas/GotoDressupButton
wait 5
tap Canvas/DressupCategories/DressesButton
wait 1
tap Canvas/GotoMakeupButton
wait 5
tap Canvas/MakeupCategories/BlushButton
wait 1
tap Canvas/GotoDressupButton
wait 5
tap Canvas/GotoMakeupButton
wait 5
tap Canvas/MakeupCategories/LashesButton
wait 1
tap Canvas/GotoDressupButton
wait 5
)";

// The game time a script runs for: its waits, frames and taps (two frames each), and the frames after.
double ScriptSeconds(const std::vector<ScriptCommand>& script, long long frames, double dt) {
    double seconds = static_cast<double>(frames) * dt;
    // By the line as written, which every version of the runner keeps.
    for (const auto& c : script) {
        const std::string_view line = c.text;
        if (line.starts_with("wait ")) seconds += c.number;
        if (line.starts_with("frames ")) seconds += c.number * dt;
        if (line.starts_with("tap ")) seconds += 2 * dt;
    }
    return seconds;
}

// One headless run in this process through the runner: game seconds per wall second.
void Headless(benchmark::State& state, const std::string& scriptText, long long frames) {
    Log::SetEcho(false);
    std::vector<ScriptCommand> script;
    std::string error;
    if (!ParseScript(scriptText, script, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        Runtime runtime(Options("headless", "MainGame"));
        if (!runtime.Start(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        FrontEnd front(runtime, false);
        std::ostringstream out;
        Driver driver(runtime, front.Hooks(), out);
        const auto t0 = Clock::now();
        if (driver.Run(script, frames, error) != 0) {
            state.SkipWithError(error.c_str());
            return;
        }
        const double wall = Ms(Clock::now() - t0) / 1000;
        state.SetIterationTime(wall);
        wallSeconds += wall;
        gameSeconds += ScriptSeconds(script, frames, runtime.options().dt);
    }
    state.counters["x_realtime"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}
void BM_HeadlessFrames(benchmark::State& state) {
    Headless(state, "prefs-set-int FirstTime 1\n", 3000);
}
void BM_HeadlessVisits(benchmark::State& state) {
    Headless(state, kVisitsScript, 0);
}
BENCHMARK(BM_HeadlessFrames)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_HeadlessVisits)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_PeakMemory(benchmark::State& state) {
    const fs::path data = DataDir("peak");
    std::ofstream(data / "visits.script") << kVisitsScript;
    long peak = 0;
    for (auto _ : state) {
        const ProcessRun r = RunProgram({"--headless", "--scene", "MainGame", "--data-dir", data.string(),
                                         "--script", (data / "visits.script").string()});
        if (r.status != 0) {
            state.SkipWithError("velmora failed");
            return;
        }
        state.SetIterationTime(r.ms / 1000);
        peak = std::max(peak, r.maxRssKiB);
    }
    state.counters["peak_MiB"] = static_cast<double>(peak) / 1024;
}
BENCHMARK(BM_PeakMemory)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// Allocations over 100 steady frames of a scene (after ten seconds of settling), per frame.
void BM_SteadyAllocations(benchmark::State& state, const char* scene, bool makeup) {
    Game g("allocs", scene);
    if (!g.Ok(state)) return;
    if (makeup && g.Main()) g.Main()->GotoMakeup();
    g.Frames(600);
    long long allocations = 0, bytes = 0, frames = 0;
    for (auto _ : state) {
        const long long a0 = gAllocations.load(), b0 = gAllocatedBytes.load();
        g.Frames(100);
        allocations += gAllocations.load() - a0;
        bytes += gAllocatedBytes.load() - b0;
        frames += 100;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
    state.counters["bytes_per_frame"] = frames ? static_cast<double>(bytes) / frames : 0;
}
BENCHMARK_CAPTURE(BM_SteadyAllocations, Splash, "Splash", false)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SteadyAllocations, MainMenu, "MainMenu", false)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SteadyAllocations, MenuTutorial, "MenuTutorial", false)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SteadyAllocations, GameTutorial, "GameTutorial", false)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SteadyAllocations, MainGame, "MainGame", false)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SteadyAllocations, MainGameMakeup, "MainGame", true)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SteadyAllocations, Showcase, "Showcase", false)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Allocations in the frames of a glide to make-up, the most in one frame.
void BM_GlideAllocations(benchmark::State& state) {
    Game g("glideallocs", "MainGame");
    if (!g.Ok(state)) return;
    g.Frames(300);
    long long most = 0, total = 0;
    for (auto _ : state) {
        g.Main()->GotoMakeup();
        for (int i = 0; i < 240; ++i) {
            const long long a0 = gAllocations.load();
            g.runtime->Step();
            const long long n = gAllocations.load() - a0;
            most = std::max(most, n);
            total += n;
        }
    }
    state.counters["most_in_a_frame"] = static_cast<double>(most);
    state.counters["allocs_per_frame"] = static_cast<double>(total) / 240;
}
BENCHMARK(BM_GlideAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

// The frame that asks for a capture of itself; the file is written before the next iteration.
void BM_CaptureFrame(benchmark::State& state) {
    Game g("capture", "MainGame");
    if (!g.Ok(state)) return;
    g.Frames(300);
    Renderer* renderer = Renderer::Current();
    const fs::path file = g.runtime->options().dataDir / "capture.png";
    for (auto _ : state) {
        renderer->CaptureToFile(file);
        g.runtime->Step();
        state.PauseTiming();
        BackgroundWrites::Wait();
        state.ResumeTiming();
    }
    if (!fs::exists(file)) state.SkipWithError("no capture written");
}
BENCHMARK(BM_CaptureFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace vel

BENCHMARK_MAIN();
