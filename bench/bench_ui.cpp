// UI costs per frame for a menu-sized interface of 40 elements: a background, a row of 8 icons, 3 panels
// of 4 buttons, a scroll view with its content and 4 items, and 10 text labels; drawn by the headless
// (software) renderer on the 1080 x 1920 screen.
//   BM_UiLayout          placing every element (what input dispatch and the draw pass each do first)
//   BM_FrameWithoutUi    an engine frame with the same renderer and no UI, for comparison
//   BM_UiFrame           a whole engine frame: layout and drawing, text unchanged (no rasterising)
//   BM_UiFrameTextChange the same with one label's text changed every frame (one rasterising a frame)
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInstall.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace vel;

class Menu {
  public:
    explicit Menu(bool ui = true) {
        Log::SetEcho(false);
        std::string error;
        if (!renderer_.Open(error)) Log::Error(error);
        engine_.AddService(&renderer_);
        InstallUiPass(renderer_);
        if (!ui) return;
        SceneObject* canvas = engine_.CreateRoot("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        SceneObject* bg = Add("Background", canvas, {0, 0}, {0, 0});
        bg->GetComponent<RectTransform>()->Stretch();
        bg->AddComponent<UiImage>()->color = {0.9f, 0.85f, 0.95f, 1};
        for (int i = 0; i < 8; ++i)
            Add("Icon" + std::to_string(i), canvas, {-490.0f + 140 * i, 860}, {120, 120})
                ->AddComponent<UiImage>();
        for (int p = 0; p < 3; ++p) {
            SceneObject* panel = Add("Panel" + std::to_string(p), canvas, {0, 500.0f - 500 * p}, {1000, 450});
            panel->AddComponent<UiImage>()->color = {1, 1, 1, 0.8f};
            for (int b = 0; b < 4; ++b) {
                SceneObject* button =
                    Add("Button" + std::to_string(b), panel, {-360.0f + 240 * b, 0}, {220, 150});
                button->AddComponent<UiImage>()->color = {0.3f, 0.5f, 0.9f, 1};
                button->AddComponent<Button>();
                if (b < 3) Label(button, "Button " + std::to_string(p * 4 + b));
            }
        }
        SceneObject* view = Add("Scroll", canvas, {0, -800}, {1000, 200});
        view->AddComponent<UiImage>();
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = true;
        scroll->vertical = false;
        SceneObject* content = Add("Content", view, {0, 0}, {1600, 200});
        scroll->content = content->GetComponent<RectTransform>();
        for (int i = 0; i < 4; ++i) {
            SceneObject* item = Add("Item" + std::to_string(i), content, {-600.0f + 400 * i, 0}, {380, 180});
            item->AddComponent<UiImage>()->color = {0.8f, 0.4f, 0.6f, 1};
            item->AddComponent<Button>();
        }
        changing_ = Label(canvas, "Coins: 0");
        engine_.Step(1.0 / 60);
    }
    ~Menu() { engine_.RemoveService(&renderer_); }

    void Frame() { engine_.Step(1.0 / 60); }
    void ChangeText(int n) { changing_->text = "Coins: " + std::to_string(n); }
    // Objects with a rectangle under the canvas (the canvas itself not counted).
    int Elements() const { return elements_; }
    int Labels() const { return labels_; }

  private:
    SceneObject* Add(const std::string& name, SceneObject* parent, Vec2 pos, Vec2 size) {
        SceneObject* o = engine_.CreateObject(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        ++elements_;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return o;
    }
    Text* Label(SceneObject* parent, const std::string& text) {
        auto* t = Add("Label", parent, {0, 0}, {200, 60})->AddComponent<Text>();
        ++labels_;
        t->text = text;
        t->alignment = TextAnchor::MiddleCenter;
        t->fontSize = 36;
        return t;
    }

    Renderer renderer_;
    Engine engine_;
    Text* changing_ = nullptr;
    int elements_ = 0;
    int labels_ = 0;
};

void Report(benchmark::State& state, Menu& menu, uint64_t rastersBefore) {
    state.counters["elements"] = menu.Elements();
    state.counters["labels"] = menu.Labels();
    state.counters["rasters/frame"] = benchmark::Counter(
        static_cast<double>(Text::RasterCount() - rastersBefore), benchmark::Counter::kAvgIterations);
}

void BM_UiLayout(benchmark::State& state) {
    Menu menu;
    uint64_t before = Text::RasterCount();
    for (auto _ : state) UiSystem::Layout();
    Report(state, menu, before);
}
BENCHMARK(BM_UiLayout);

void BM_FrameWithoutUi(benchmark::State& state) {
    Menu menu(false);
    for (auto _ : state) menu.Frame();
}
BENCHMARK(BM_FrameWithoutUi);

void BM_UiFrame(benchmark::State& state) {
    Menu menu;
    uint64_t before = Text::RasterCount();
    for (auto _ : state) menu.Frame();
    Report(state, menu, before);
}
BENCHMARK(BM_UiFrame);

void BM_UiFrameTextChange(benchmark::State& state) {
    Menu menu;
    int n = 0;
    uint64_t before = Text::RasterCount();
    for (auto _ : state) {
        menu.ChangeText(++n);
        menu.Frame();
    }
    Report(state, menu, before);
}
BENCHMARK(BM_UiFrameTextChange);

}  // namespace

BENCHMARK_MAIN();
