// Reading the game's largest scene file: nlohmann's own parser beside the content parser the scene
// loader uses (the same parser, plus the position of every object and key and the limits), and a
// whole build of the scene without running any component hook.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/content/AssetStore.h"
#include "platform/content/JsonDoc.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/headless/FrontEnd.h"

namespace {

using namespace vel;

const char* kScene = "GameTutorial";

const std::string& SceneText() {
    static const std::string text = [] {
        std::ifstream in(
            std::filesystem::path(VELMORA_CONTENT_DIR) / "scenes" / (std::string(kScene) + ".json"),
            std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return text;
}

void BM_ParsePlain(benchmark::State& state) {
    for (auto _ : state) {
        auto doc = nlohmann::json::parse(SceneText(), nullptr, true, /*ignore_comments=*/true);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SceneText().size()));
}
BENCHMARK(BM_ParsePlain)->Unit(benchmark::kMillisecond);

void BM_ParseWithPositions(benchmark::State& state) {
    for (auto _ : state) {
        JsonDoc doc;
        benchmark::DoNotOptimize(doc.Parse(SceneText()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SceneText().size()));
}
BENCHMARK(BM_ParseWithPositions)->Unit(benchmark::kMillisecond);

// Parse and build the whole scene, its pictures already in the store.
void BM_BuildScene(benchmark::State& state) {
    Log::SetEcho(false);
    FrontEnd::RegisterLoaders();
    Engine engine;
    AssetStore assets(VELMORA_CONTENT_DIR);
    auto build = [&] {
        SceneLoader loader(VELMORA_CONTENT_DIR, assets);
        engine.SetSceneSource(&loader);
        std::vector<std::string> scenes;
        loader.LoadBuild(scenes);
        engine.SetBuild(scenes);
        engine.BeginBatch();
        loader.BuildScene(kScene);
        engine.DiscardBatch();
        engine.ClearScene();
        engine.SetSceneSource(nullptr);
    };
    build();  // the pictures, decoded once
    for (auto _ : state) build();
}
BENCHMARK(BM_BuildScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
