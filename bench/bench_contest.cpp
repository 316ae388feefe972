// One whole contest of the dress-up scene, headless: complete -> countdown and reveal -> the count ->
// the opponent's score -> staging -> the opponent's rematch request -> the rematch countdown -> the
// reload. Reports simulated seconds per wall second with and without drawing every frame, and the
// frame time of the result stage (world, stage, score card, buttons and effects, drawn at 1080x1920).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "game/dressup/MainGameScript.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/headless/FrontEnd.h"
#include "platform/headless/Runtime.h"

namespace vel {
namespace {

using game::MainGameScript;

struct Game {
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<FrontEnd> front;

    bool Start(benchmark::State& state, bool draw) {
        Log::SetEcho(false);
        auto data = std::filesystem::temp_directory_path() / "velmora-bench-contest";
        std::filesystem::remove_all(data);
        RuntimeOptions o;
        o.contentDir = VELMORA_CONTENT_DIR;
        o.dataDir = data;
        o.firstScene = "MainGame";
        o.seed = 1;
        runtime = std::make_unique<Runtime>(o);
        std::string error;
        if (!runtime->Start(error)) {
            state.SkipWithError(error.c_str());
            return false;
        }
        runtime->prefs().SetInt("FirstTime", 1);
        if (draw) front = std::make_unique<FrontEnd>(*runtime, false);
        if (!runtime->LoadFirstScene(error)) {
            state.SkipWithError(error.c_str());
            return false;
        }
        return true;
    }
    MainGameScript* game() { return MainGameScript::instance.get(); }
};

// Steps a whole contest; returns the frames stepped.
long PlayContest(Game& g) {
    long frames = 0;
    auto step = [&] {
        g.runtime->Step();
        ++frames;
    };
    for (int i = 0; i < 30; ++i) step();  // the player looks at her outfit
    MainGameScript* game = g.game();
    game->CompleteGame();
    while (!game->contest.win) step();
    Random::Script({0});  // the opponent asks for a rematch
    game->CheckOpponentRematch();
    for (int i = 0; i < 120; ++i) step();  // staging, her bubble
    game->Rematch();
    // The countdown and the reload, which ends this contest's component (the next one may take its
    // very address, so the handle tells, not the pointer).
    const Ref<MainGameScript> playing(game);
    while (playing != nullptr) step();
    return frames;
}

void WholeContest(benchmark::State& state, bool draw) {
    Game g;
    if (!g.Start(state, draw)) return;
    long frames = 0;
    double wall = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frames += PlayContest(g);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double simulated = frames * g.runtime->options().dt;
    state.counters["simulated_s"] = benchmark::Counter(simulated / static_cast<double>(state.iterations()));
    state.counters["x_real_time"] = benchmark::Counter(simulated / wall);
}

void ResultStageFrame(benchmark::State& state) {
    Game g;
    if (!g.Start(state, true)) return;
    MainGameScript* game = g.game();
    game->CompleteGame();
    while (!game->contest.win) g.runtime->Step();
    for (int i = 0; i < 180; ++i) g.runtime->Step();  // the winner effect and the result buttons
    for (auto _ : state) g.runtime->Step();
}

BENCHMARK_CAPTURE(WholeContest, Logic, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(WholeContest, Drawn, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ResultStageFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace vel

BENCHMARK_MAIN();
