// Engine frame overhead: idle every-frame components, waiting routines, and heap allocations per frame.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include "CountingAllocator.h"

namespace vel {
namespace {

// Each benchmark builds its own Engine, fills it with components, and steps it at 1/60 s, with at
// least one step before the timed loop so that first-frame work stays out of the figures. Idle
// supplies a per-frame hook and a method that can be invoked by name; Sleeper supplies endless
// routines. The allocation figure is the change in the global counter that the replaced operator
// new raises.
class Idle : public Component {
  public:
    static void Describe(Schema<Idle>& s) { s.Op("Tick", &Idle::Tick); }
    void OnUpdate() override { benchmark::DoNotOptimize(this); }
    void Tick() { ++ticks; }
    int ticks = 0;
};
VEL_REGISTER(Idle);

class Sleeper : public Component {
  public:
    static void Describe(Schema<Sleeper>&) {}
    Routine Nap() {
        // At 1/60 s a step, 1e9 seconds is 6e10 steps, so the routine stays suspended for the
        // whole run.
        for (;;) co_await WaitSeconds(1e9);
    }
    Routine Blink() {
        for (;;) co_await NextFrame();
    }
};
VEL_REGISTER(Sleeper);

void FrameWithIdleComponents(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine.CreateRoot("o")->AddComponent<Idle>();
    engine.Step(1.0 / 60);
    for (auto _ : state) engine.Step(1.0 / 60);
    // The inverted rate is seconds per component per step: 10000 components in a 100 microsecond
    // frame give 1e-8, or 10 ns.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameWithIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void FrameWithWaitingRoutines(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    auto* s = engine.CreateRoot("s")->AddComponent<Sleeper>();
    const int n = static_cast<int>(state.range(0));
    // The second argument picks the routine: 0 naps, 1 blinks.
    for (int i = 0; i < n; ++i) s->StartRoutine(state.range(1) ? s->Blink() : s->Nap());
    engine.Step(1.0 / 60);
    for (auto _ : state) engine.Step(1.0 / 60);
    state.SetLabel(state.range(1) ? "resumed every frame" : "waiting on a long timer");
}
BENCHMARK(FrameWithWaitingRoutines)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMicrosecond);

void AllocationsPerSteadyFrame(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    for (int i = 0; i < 1000; ++i) engine.CreateRoot("o")->AddComponent<Idle>();
    auto* s = engine.CreateRoot("s")->AddComponent<Sleeper>();
    for (int i = 0; i < 100; ++i) s->StartRoutine(i % 2 ? s->Blink() : s->Nap());
    engine.SceneRoots().front()->GetComponent<Idle>()->InvokeRepeating("Tick", 0, 0.1);
    // Ten steps cover about 0.167 s, so the 0.1 s repeat comes due before counting starts.
    for (int i = 0; i < 10; ++i) engine.Step(1.0 / 60);
    long long frames = 0;
    long long before = gAllocations.load();
    for (auto _ : state) {
        engine.Step(1.0 / 60);
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(AllocationsPerSteadyFrame);

}  // namespace
}  // namespace vel

BENCHMARK_MAIN();
