// Make-up strokes in the game's own dress-up scene at make-up zoom, headless at 1080x1920 on one core,
// timed in the thread's CPU time:
//   BM_MakeupStroke   a 600-frame lipstick stroke over the lips: the frame at piece 10 and at piece 600,
//                     what a stroke frame adds to a make-up frame with no stroke, what one piece adds
//                     (frames over the lips in turn with frames just above them, over no face area),
//                     heap allocations of each kind of frame
//   BM_PieceMaking    the canvas making one piece from its template (no drawing)

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <new>

#include "BenchTime.h"
#include "CountingAllocator.h"
#include "game/dressup/MainGameScript.h"
#include "game/makeup/DraggingUIElement.h"
#include "game/makeup/Scratch.h"
#include "platform/core/Log.h"
#include "platform/headless/FrontEnd.h"
#include "platform/headless/Runtime.h"
#include "platform/input/Collider2D.h"
#include "platform/input/Input.h"
#include "platform/input/ScreenWorld.h"
#include "platform/ui/UiSystem.h"

namespace vel {
namespace {

constexpr int kStroke = 600;

// The dress-up scene in make-up mode with the lipstick list open, the camera settled on the face.
struct MakeupScene {
    MakeupScene() {
        Log::SetEcho(false);
        auto data = std::filesystem::temp_directory_path() / "velmora-bench-makeup";
        std::filesystem::remove_all(data);
        RuntimeOptions o;
        o.contentDir = VELMORA_CONTENT_DIR;
        o.dataDir = data;
        o.firstScene = "MainGame";
        o.seed = 1;
        runtime = std::make_unique<Runtime>(o);
        std::string error;
        if (!runtime->Start(error)) return;
        runtime->prefs().SetInt("FirstTime", 1);
        front = std::make_unique<FrontEnd>(*runtime, false);
        if (!runtime->LoadFirstScene(error)) return;
        Engine& engine = runtime->engine();
        runtime->Step();
        auto* game = game::MainGameScript::instance.get();
        if (!game) return;
        game->GotoMakeup();
        game->GotoContent(game->Parts(game::CategoryId::Lipsticks).content.get());
        for (int i = 0; i < 240; ++i) runtime->Step();  // the camera glides to the face
        SceneObject* toolObject =
            engine.Find("Canvas/LipsticksContent/Frame/Scroll/Viewport/LipsticksTools/Lipstick02/Tool");
        SceneObject* lipsObject = engine.Find("Player/FaceAreas/Lips");
        tool = toolObject ? toolObject->GetComponent<game::DraggingUIElement>() : nullptr;
        auto* area = lipsObject ? lipsObject->GetComponent<Collider2D>() : nullptr;
        canvas = game::Scratch::instance.get();
        if (!tool || !area || !canvas) return;
        UiSystem::Layout();
        tip = tool->Tip()->position().xy();
        lips = ScreenWorld::ToScreen(area->WorldCentre());
        ok = true;
    }
    // Where the tip is at frame i of a stroke: back and forth along the lips.
    Vec2 Along(int i) const {
        const float t = static_cast<float>(i) * 0.07f;
        return {lips.x + 45 * std::sin(t), lips.y + 10 * std::cos(t * 1.3f)};
    }
    // One frame, in milliseconds of this thread's CPU time (other work on a busy machine does not count).
    double TimedStep() {
        const double t0 = bench::ThreadCpuMs();
        runtime->Step();
        return bench::ThreadCpuMs() - t0;
    }

    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<FrontEnd> front;
    game::DraggingUIElement* tool = nullptr;
    game::Scratch* canvas = nullptr;
    Vec2 tip, lips;
    bool ok = false;
};

double Mean(const std::vector<double>& v, size_t from, size_t to) {
    double s = 0;
    for (size_t i = from; i < to; ++i) s += v[i];
    return s / static_cast<double>(to - from);
}

void BM_MakeupStroke(benchmark::State& state) {
    MakeupScene scene;
    if (!scene.ok) {
        state.SkipWithError("the make-up scene did not set up");
        return;
    }
    std::vector<double> idle, stroke, held, pieceFrames, at10, at600;
    long long strokeAllocs = 0, heldAllocs = 0, pieceAllocs = 0, idleAllocs = 0;
    size_t pieces = 0;
    for (auto _ : state) {
        const long long idleBefore = gAllocations.load();
        for (int i = 0; i < 120; ++i) idle.push_back(scene.TimedStep());
        idleAllocs += gAllocations.load() - idleBefore;
        // Held by the tip and dragged over the lips: one piece a frame.
        Input::InjectPress(scene.tip);
        scene.runtime->Step();
        Input::InjectMove(scene.Along(0));
        scene.runtime->Step();
        std::vector<double> frames;
        const long long before = gAllocations.load();
        for (int i = 1; i <= kStroke; ++i) {
            Input::InjectMove(scene.Along(i));
            frames.push_back(scene.TimedStep());
        }
        strokeAllocs += gAllocations.load() - before;
        pieces = scene.canvas->lipstickParent->childCount();
        at10.insert(at10.end(), frames.begin() + 5, frames.begin() + 15);
        at600.insert(at600.end(), frames.end() - 10, frames.end());
        stroke.insert(stroke.end(), frames.begin(), frames.end());
        // Frames in turn over the lips and just above them, over no face area: what one piece costs,
        // the frames that made one against those that did not, with the machine's load the same for
        // both. (A piece lands in the frame after the tip arrives when the canvas updates first.)
        for (int i = 0; i < 600; ++i) {
            const Vec2 along = scene.Along(i);
            Input::InjectMove(i % 2 ? along : Vec2{along.x, scene.lips.y - 90});
            const size_t piecesBefore = scene.canvas->lipstickParent->childCount();
            const long long allocsBefore = gAllocations.load();
            const double ms = scene.TimedStep();
            const bool made = scene.canvas->lipstickParent->childCount() > piecesBefore;
            (made ? pieceFrames : held).push_back(ms);
            (made ? pieceAllocs : heldAllocs) += gAllocations.load() - allocsBefore;
        }
        Input::InjectRelease();
        scene.runtime->Step();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["at_piece_10_ms"] = Mean(at10, 0, at10.size());
    state.counters["at_piece_600_ms"] = Mean(at600, 0, at600.size());
    state.counters["idle_ms"] = Mean(idle, 0, idle.size());
    state.counters["stroke_ms"] = Mean(stroke, 0, stroke.size());
    state.counters["held_no_piece_ms"] = Mean(held, 0, held.size());
    state.counters["added_ms"] = Mean(stroke, 0, stroke.size()) - Mean(idle, 0, idle.size());
    state.counters["piece_us"] =
        (Mean(pieceFrames, 0, pieceFrames.size()) - Mean(held, 0, held.size())) * 1000;
    state.counters["pieces"] = static_cast<double>(pieces);
    state.counters["allocs_per_stroke_frame"] = static_cast<double>(strokeAllocs) / (n * kStroke);
    state.counters["allocs_per_held_frame"] =
        static_cast<double>(heldAllocs) / static_cast<double>(held.size());
    state.counters["allocs_per_piece_frame"] =
        static_cast<double>(pieceAllocs) / static_cast<double>(pieceFrames.size());
    state.counters["allocs_per_idle_frame"] = static_cast<double>(idleAllocs) / (n * 120);
}
BENCHMARK(BM_MakeupStroke)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PieceMaking(benchmark::State& state) {
    MakeupScene scene;
    if (!scene.ok) {
        state.SkipWithError("the make-up scene did not set up");
        return;
    }
    game::Scratch* canvas = scene.canvas;
    canvas->ActivateTool(scene.tool->Tip());
    canvas->SelectParent("Lipsticks");
    canvas->canDraw = true;
    long long allocs = 0;
    for (auto _ : state) {
        const long long before = gAllocations.load();
        canvas->OnUpdate();  // one piece, as the canvas paints it in a frame
        allocs += gAllocations.load() - before;
        if (canvas->lipstickParent->childCount() >= 600) {
            state.PauseTiming();
            canvas->DeleteAllChildrenUnconditionally();
            scene.runtime->Step();
            state.ResumeTiming();
        }
    }
    canvas->canDraw = false;
    state.counters["allocs_per_piece"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PieceMaking)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vel

BENCHMARK_MAIN();
