#pragma once

// A run of the game with its headless services on one scene, for benchmarks: the store says the first
// contest is done, so the dress-up scenes open as a returning player sees them.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/headless/FrontEnd.h"
#include "platform/headless/Runtime.h"

namespace vel::bench {

struct GameRun {
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<FrontEnd> front;
    std::string error;

    // `playerName` empty leaves the name unset.
    explicit GameRun(const RuntimeOptions& options, const std::string& playerName = "") {
        Log::SetEcho(false);
        runtime = std::make_unique<Runtime>(options);
        if (!runtime->Start(error)) return;
        runtime->prefs().SetInt("FirstTime", 1);
        if (!playerName.empty()) runtime->prefs().SetString("PlayerName", playerName);
        front = std::make_unique<FrontEnd>(*runtime, false);
        if (!runtime->LoadFirstScene(error)) front.reset();
    }
    // False, with the benchmark skipped and the reason given, when the game did not start.
    bool Ok(benchmark::State& state) const {
        if (front) return true;
        state.SkipWithError(error.empty() ? "cannot start" : error.c_str());
        return false;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Step();
    }
    template <class C>
    C* Find(const char* path) {
        SceneObject* o = runtime->engine().Find(path);
        return o ? o->GetComponent<C>() : nullptr;
    }
};

}  // namespace vel::bench
