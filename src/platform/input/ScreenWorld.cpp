/*
 * Converts points between screen and world through the current world's Mapping, or through the
 * main camera where no function is set. The mapping is a world part, so replacing it affects that
 * world alone.
 */
#include "platform/input/ScreenWorld.h"

#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace vel {
namespace {

// A mapping that replaces the camera's, per engine.
struct Mapping : WorldPart {
    std::function<Vec2(Vec2)> toWorld, toScreen;
};

Mapping& Current() {
    return World::Current().Part<Mapping>();
}

}  // namespace

Vec2 ScreenWorld::ToWorld(Vec2 screen) {
    auto& toWorld = Current().toWorld;
    return toWorld ? toWorld(screen) : Camera::MainView().ScreenToWorld(screen);
}

Vec2 ScreenWorld::ToScreen(Vec2 world) {
    auto& toScreen = Current().toScreen;
    return toScreen ? toScreen(world) : Camera::MainView().WorldToScreen(world);
}

// Each direction falls back by itself, so passing just one function leaves the other to the
// camera; the pair should be inverses for tap targets to land correctly.
void ScreenWorld::Replace(std::function<Vec2(Vec2)> w, std::function<Vec2(Vec2)> s) {
    Current().toWorld = std::move(w);
    Current().toScreen = std::move(s);
}

}  // namespace vel
