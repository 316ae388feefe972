#pragma once

// A small fixture for UI tests: an engine with the input system, a canvas on a 1080 x 1920 screen,
// and helpers to add UI objects and step frames.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScreenWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInstall.h"
#include "platform/ui/UiSystem.h"

namespace vel::test {

class UiTestScene : public ::testing::Test {
  protected:
    static constexpr double kDt = 1.0 / 60.0;

    void SetUp() override {
        Log::Clear();
        UiSystem::SetScreenSize({1080, 1920});
        // The world is the screen in hundredths, y up, so that collider tests read plainly.
        ScreenWorld::Replace(
            [](Vec2 s) {
                return Vec2{s.x / 100, (1920 - s.y) / 100};
            },
            [](Vec2 w) {
                return Vec2{w.x * 100, 1920 - w.y * 100};
            });
        InstallUiInput(input);
        engine.AddService(&input);
        canvasObject = engine.CreateRoot("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<RectTransform>();
    }
    void TearDown() override {
        // Objects go while the test's listeners (which may run on the way out) are still alive.
        engine.ClearScene();
        ScreenWorld::Replace(nullptr, nullptr);
    }

    // A UI object with pinned anchors at `anchor`, placed at `pos` with `size` (canvas units).
    SceneObject* Box(const std::string& name, SceneObject* parent, Vec2 pos, Vec2 size,
                     Vec2 anchor = {0.5f, 0.5f}) {
        SceneObject* o = engine.CreateObject(name, parent ? parent : canvasObject);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return o;
    }
    SceneObject* ImageBox(const std::string& name, SceneObject* parent, Vec2 pos, Vec2 size) {
        SceneObject* o = Box(name, parent, pos, size);
        o->AddComponent<UiImage>();
        return o;
    }
    static Rect ScreenRect(SceneObject* o) { return o->GetComponent<RectTransform>()->screenRect(); }
    static Vec2 Centre(SceneObject* o) {
        Rect r = ScreenRect(o);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }
    void Tap(Vec2 at) {
        Input::InjectPress(at);
        Step();
        Input::InjectRelease(at);
        Step();
    }

    InputSystem input;  // outlives the engine that calls it
    Engine engine;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace vel::test
