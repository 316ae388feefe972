// Whole headless frames (update + draw at 1080x1920) of the game's own scenes, as a player sees them.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/headless/FrontEnd.h"
#include "platform/headless/Runtime.h"

namespace vel {
namespace {

// firstTime 1: the full wardrobe; 0: the first contest (the tutorial scene shows its guide).
void SceneFrame(benchmark::State& state, const char* scene, int firstTime = 1) {
    Log::SetEcho(false);
    auto data = std::filesystem::temp_directory_path() / "velmora-bench-scene";
    std::filesystem::remove_all(data);
    RuntimeOptions o;
    o.contentDir = VELMORA_CONTENT_DIR;
    o.dataDir = data;
    o.firstScene = scene;
    o.seed = 1;
    Runtime runtime(o);
    std::string error;
    if (!runtime.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    runtime.prefs().SetInt("FirstTime", firstTime);
    FrontEnd front(runtime, false);
    if (!runtime.LoadFirstScene(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 120; ++i) runtime.Step();  // past the camera glide and first text rasterising
    for (auto _ : state) runtime.Step();
}

BENCHMARK_CAPTURE(SceneFrame, MainGame, "MainGame")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(SceneFrame, GameTutorialGuided, "GameTutorial", 0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(SceneFrame, MainMenu, "MainMenu")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(SceneFrame, Splash, "Splash")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace vel

BENCHMARK_MAIN();
