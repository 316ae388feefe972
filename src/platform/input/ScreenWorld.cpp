#include "platform/input/ScreenWorld.h"

#include "platform/render/Camera.h"

namespace vel {
namespace {

std::function<Vec2(Vec2)> toWorld, toScreen;

}  // namespace

Vec2 ScreenWorld::ToWorld(Vec2 screen) {
    return toWorld ? toWorld(screen) : Camera::MainView().ScreenToWorld(screen);
}

Vec2 ScreenWorld::ToScreen(Vec2 world) {
    return toScreen ? toScreen(world) : Camera::MainView().WorldToScreen(world);
}

void ScreenWorld::Replace(std::function<Vec2(Vec2)> w, std::function<Vec2(Vec2)> s) {
    toWorld = std::move(w);
    toScreen = std::move(s);
}

}  // namespace vel
