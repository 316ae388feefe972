// The game as a player and the test suite feel it, headless at 1080x1920: every scene's steady frame,
// the make-up zoom, the camera glides between the framings, the result stage, loading the dress-up
// scene cold and warm, headless runs (frames only, and a scripted run with three make-up visits), heap
// allocations per steady frame of every scene, peak memory, and the frame that takes a capture.
//
// Frames are timed one by one in the thread's processor time and reported against the floor measured
// in the same run (bench::FloorMs, one memset of a 1080x1920 RGBA frame): median_ms, p99_ms, max_ms and
// x_median, x_p99, x_max, their multiples of floor_ms. The cold load, the warm reload and the capture
// frame are reported the same way; the processes' starts against the floor's process, started in turn
// with them (x_floor_process).
//
//   BM_SteadyFrame/SCENE                   600 frames once the scene has settled (MakeupZoom: the
//                                          camera on the face; MainMenuLogin: no name yet, the login panel)
//   BM_ResultStage                         300 frames of the result stage, the winner's effect under way
//   BM_GlideToMakeup / BM_GlideBack        frames 1-240 after the switch, once both framings were shown;
//                                          allocs_per_frame / most_allocs the heap allocations
//   BM_FirstGlide                          the first glide to make-up of a run, which also makes what the
//                                          make-up screen shows for the first time
//   BM_ColdLoad                            a new run to its first drawn frame of MainGame
//   BM_FloorProcess                        the floor of a process start: this program started again to
//                                          do one memset of a fresh frame
//   BM_ColdProcess / BM_ColdProcessMoved   the velmora program started, MainGame's first frame drawn,
//                                          exited; Moved: a copy with its pictures in another folder
//   BM_WarmReload                          MainGame loaded again in the same run, one frame
//   BM_HeadlessFrames / BM_HeadlessVisits  x_realtime is game time over wall time
//   BM_PeakMemory                          the largest resident size of the scripted run, in its own process
//   BM_SessionMemory/N                     the same of a drawn session: the menu, N contests, the gallery
//   BM_SteadyAllocations                   allocations (and bytes) per steady frame, a counting allocator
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
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string_view>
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

// A run of the game with its headless services, on one scene; `player` names the player (empty: a
// player who has not chosen a name, whom the menu asks for one).
struct Game : bench::GameRun {
    Game(const char* name, const std::string& scene, const std::string& player = "")
        : GameRun(Options(name, scene), player) {}
    game::MainGameScript* Main() { return Find<game::MainGameScript>("GameManager"); }
};

// Frames 1-600 of a scene once it has settled for ten seconds, each timed in processor time.
std::vector<double> TimeFrames(Game& g, int n = 600) {
    std::vector<double> cpu;
    for (int i = 0; i < n; ++i) {
        const double c0 = ThreadCpuMs();
        g.runtime->Step();
        cpu.push_back(ThreadCpuMs() - c0);
    }
    return cpu;
}

// A scene's steady frame, against the floor measured in the same run.
void BM_SteadyFrame(benchmark::State& state, const char* scene, const char* player, bool makeup) {
    Game g("steady", scene, player);
    if (!g.Ok(state)) return;
    if (makeup) g.Main()->GotoMakeup();
    g.Frames(600);  // the glide over, text rasterised
    std::vector<double> frames;
    for (auto _ : state) {
        const std::vector<double> some = TimeFrames(g);
        frames.insert(frames.end(), some.begin(), some.end());
    }
    bench::ReportFrames(state, frames, bench::FloorMs());
}
#define STEADY(name, scene, player, makeup)                        \
    BENCHMARK_CAPTURE(BM_SteadyFrame, name, scene, player, makeup) \
        ->Iterations(1)                                            \
        ->Unit(benchmark::kMillisecond)
STEADY(Splash, "Splash", "Mia", false);
STEADY(MainMenu, "MainMenu", "Mia", false);
STEADY(MainMenuLogin, "MainMenu", "", false);
STEADY(MenuTutorial, "MenuTutorial", "", false);
STEADY(GameTutorial, "GameTutorial", "", false);
STEADY(DressUp, "MainGame", "", false);
STEADY(MakeupZoom, "MainGame", "", true);
STEADY(Showcase, "Showcase", "", false);

// The result stage of a contest (both characters, the stage, score card, buttons, crown and
// sparkles), once the winner's effect is under way.
void BM_ResultStage(benchmark::State& state) {
    Game g("result", "MainGame");
    if (!g.Ok(state)) return;
    game::MainGameScript* main = g.Main();
    main->CompleteGame();
    while (!main->contest.win) g.runtime->Step();
    g.Frames(180);
    std::vector<double> frames;
    for (auto _ : state) frames = TimeFrames(g, 300);
    bench::ReportFrames(state, frames, bench::FloorMs());
}
BENCHMARK(BM_ResultStage)->Iterations(1)->Unit(benchmark::kMillisecond);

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
    if (frames.empty()) return;
    std::sort(frames.begin(), frames.end());
    state.counters["wall_median_ms"] = frames[frames.size() / 2];
    state.counters["wall_max_ms"] = frames.back();
    bench::ReportFrames(state, cpu, bench::FloorMs());  // processor time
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
    std::vector<double> cpu;
    for (auto _ : state) {
        const double c0 = ThreadCpuMs();
        Game g("cold", "MainGame");
        if (!g.Ok(state)) return;
        g.runtime->Step();
        cpu.push_back(ThreadCpuMs() - c0);
        state.PauseTiming();
        g.front.reset();
        g.runtime.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, cpu, bench::FloorMs());
}
BENCHMARK(BM_ColdLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

// Runs the velmora program with these arguments; its wall time, exit status and peak resident size.
struct ProcessRun {
    double ms = 0;
    int status = -1;
    long maxRssKiB = 0;
};
ProcessRun RunProgramAt(std::string program, std::vector<std::string> args) {
    ProcessRun r;
    const auto t0 = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::vector<char*> argv;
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
ProcessRun RunProgram(std::vector<std::string> args) {
    return RunProgramAt(VELMORA_BINARY, std::move(args));
}

// The floor of a process start: this program started again to do one memset of a fresh frame.
constexpr const char* kFloorProcess = "--floor-process";
// One start of the floor's process (wall, milliseconds); negative if it failed.
double FloorProcessMs() {
    const ProcessRun r = RunProgramAt(fs::read_symlink("/proc/self/exe").string(), {kFloorProcess});
    return r.status == 0 ? r.ms : -1;
}
void BM_FloorProcess(benchmark::State& state) {
    for (auto _ : state) {
        const double ms = FloorProcessMs();
        if (ms < 0) {
            state.SkipWithError("the floor's process failed");
            return;
        }
        state.SetIterationTime(ms / 1000);
    }
}
BENCHMARK(BM_FloorProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

// The velmora program at `program`: started, MainGame's first frame drawn, exited; each start in turn
// with one of the floor's process, whose median it is reported against (x_floor_process).
void ColdProcess(benchmark::State& state, const std::string& program) {
    const fs::path data = DataDir("process");
    std::ofstream(data / "setup.script") << "prefs-set-int FirstTime 1\n";
    std::vector<double> starts, floors;
    for (auto _ : state) {
        const ProcessRun r = RunProgramAt(
            program, {"--headless", "--scene", "MainGame", "--data-dir", data.string(), "--script",
                      (data / "setup.script").string(), "--draw-every-frame", "--frames", "1"});
        if (r.status != 0) {
            state.SkipWithError("velmora failed");
            return;
        }
        state.SetIterationTime(r.ms / 1000);
        starts.push_back(r.ms);
        state.PauseTiming();
        floors.push_back(FloorProcessMs());
        state.ResumeTiming();
    }
    if (starts.empty()) return;
    std::sort(starts.begin(), starts.end());
    std::sort(floors.begin(), floors.end());
    const double floor = floors[floors.size() / 2];
    state.counters["median_ms"] = starts[starts.size() / 2];
    state.counters["floor_process_ms"] = floor;
    if (floor > 0) state.counters["x_floor_process"] = starts[starts.size() / 2] / floor;
}
void BM_ColdProcess(benchmark::State& state) {
    ColdProcess(state, VELMORA_BINARY);
}
// The same from a copy of the program and its pictures in another folder, as an installed game.
void BM_ColdProcessMoved(benchmark::State& state) {
    const fs::path dir = DataDir("installed");
    const fs::path built = fs::path(VELMORA_BINARY).parent_path();
    std::error_code ec;
    fs::copy_file(VELMORA_BINARY, dir / "velmora", ec);
    if (!ec) fs::copy(built / "pictures", dir / "pictures", fs::copy_options::recursive, ec);
    if (ec) {
        state.SkipWithError(("cannot copy the game: " + ec.message()).c_str());
        return;
    }
    ColdProcess(state, (dir / "velmora").string());
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_ColdProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);
BENCHMARK(BM_ColdProcessMoved)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

void BM_WarmReload(benchmark::State& state) {
    Game g("warm", "MainGame");
    if (!g.Ok(state)) return;
    g.Frames(2);
    std::vector<double> cpu;
    for (auto _ : state) {
        const double c0 = ThreadCpuMs();
        g.runtime->engine().LoadSceneNow("MainGame");
        g.runtime->Step();
        cpu.push_back(ThreadCpuMs() - c0);
    }
    bench::ReportFrames(state, cpu, bench::FloorMs());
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

// A whole session drawn frame by frame, as a player sees it: the menu, `contests` contests (each with
// a visit to the make-up screen and the result stage), back to the menu and its gallery of 30
// screenshots. Its peak resident size, in its own process.
std::string SessionScript(int contests) {
    std::string s = "prefs-set-int FirstTime 1\nprefs-set-string PlayerName Mia\nwait 4\n";
    for (int i = 0; i < contests; ++i)
        s += R"(tap Canvas/MainPanel/PlayButton
wait 8.2
tap Canvas/MatchMakingPanel/StartButton
wait 10
tap Canvas/GotoMakeupButton
wait 4
tap Canvas/MakeupCategories/LipstickButton
wait 1
tap Canvas/GotoDressupButton
wait 4
tap Canvas/FinalizePanel/CompleteButton
wait 22
tap ResultCanvas/CompletePanel/CompleteButtons/MenuButton
wait 6
expect scene MainMenu
)";
    return s + "tap Canvas/MainPanel/GalleryButton\nwait 2\nexpect scene MainMenu\n";
}
void BM_SessionMemory(benchmark::State& state) {
    const int contests = static_cast<int>(state.range(0));
    const fs::path data = DataDir("session");
    std::ofstream(data / "shot.script")
        << "prefs-set-int FirstTime 1\nframes 60\nscreenshot " << (data / "shot.png").string() << "\n";
    if (RunProgram({"--headless", "--scene", "MainGame", "--data-dir", data.string(), "--script",
                    (data / "shot.script").string()})
            .status != 0) {
        state.SkipWithError("cannot make the screenshot");
        return;
    }
    for (int i = 0; i < 30; ++i)
        fs::copy_file(data / "shot.png", data / ("Dressup Game Screenshot " + std::to_string(i) + ".png"));
    fs::remove(data / "shot.png");
    fs::remove(data / "shot.script");
    std::ofstream(data / "session.script") << SessionScript(contests);
    long peak = 0;
    for (auto _ : state) {
        const ProcessRun r =
            RunProgram({"--headless", "--scene", "MainMenu", "--data-dir", data.string(), "--script",
                        (data / "session.script").string(), "--draw-every-frame"});
        if (r.status != 0) {
            state.SkipWithError("the session failed");
            return;
        }
        state.SetIterationTime(r.ms / 1000);
        peak = std::max(peak, r.maxRssKiB);
    }
    state.counters["peak_MiB"] = static_cast<double>(peak) / 1024;
}
BENCHMARK(BM_SessionMemory)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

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

// The first glide to make-up of a run, which also makes what the make-up screen shows for the first
// time: its frames in processor time against the floor, and its allocations (the most in one frame).
void BM_FirstGlide(benchmark::State& state) {
    Game g("glideallocs", "MainGame");
    if (!g.Ok(state)) return;
    g.Frames(300);
    long long most = 0, total = 0;
    std::vector<double> cpu;
    for (auto _ : state) {
        g.Main()->GotoMakeup();
        for (int i = 0; i < 240; ++i) {
            const long long a0 = gAllocations.load();
            const double c0 = ThreadCpuMs();
            g.runtime->Step();
            cpu.push_back(ThreadCpuMs() - c0);
            const long long n = gAllocations.load() - a0;
            most = std::max(most, n);
            total += n;
        }
    }
    bench::ReportFrames(state, cpu, bench::FloorMs());
    state.counters["most_allocs"] = static_cast<double>(most);
    state.counters["allocs_per_frame"] = static_cast<double>(total) / 240;
}
BENCHMARK(BM_FirstGlide)->Iterations(1)->Unit(benchmark::kMillisecond);

// The frame that asks for a capture of itself; the file is written before the next iteration.
void BM_CaptureFrame(benchmark::State& state) {
    Game g("capture", "MainGame");
    if (!g.Ok(state)) return;
    g.Frames(300);
    Renderer* renderer = Renderer::Current();
    const fs::path file = g.runtime->options().dataDir / "capture.png";
    std::vector<double> cpu;
    for (auto _ : state) {
        const double c0 = ThreadCpuMs();
        renderer->CaptureToFile(file);
        g.runtime->Step();
        cpu.push_back(ThreadCpuMs() - c0);
        state.PauseTiming();
        BackgroundWrites::Wait();
        state.ResumeTiming();
    }
    if (!fs::exists(file)) state.SkipWithError("no capture written");
    bench::ReportFrames(state, cpu, bench::FloorMs());
}
BENCHMARK(BM_CaptureFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace vel

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == vel::kFloorProcess) {
        constexpr size_t kFrame = size_t{1080} * 1920 * 4;
        std::unique_ptr<uint8_t[]> frame(new uint8_t[kFrame]);
        std::memset(frame.get(), 1, kFrame);
        benchmark::DoNotOptimize(frame.get());
        benchmark::ClobberMemory();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
