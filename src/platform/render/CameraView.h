#pragma once

#include "platform/core/Math.h"

namespace vel {

// An orthographic view of the world onto the screen: world y points up, screen y points down from
// the top-left corner. orthographicSize is half the visible world height.
struct CameraView {
    Vec2 center;
    float orthographicSize = 5.0f;
    Vec2 screen{1080, 1920};

    float PixelsPerUnit() const { return orthographicSize > 0 ? screen.y / (2 * orthographicSize) : 1.0f; }
    Vec2 WorldToScreen(Vec2 world) const {
        const float ppu = PixelsPerUnit();
        return {(world.x - center.x) * ppu + screen.x * 0.5f, screen.y * 0.5f - (world.y - center.y) * ppu};
    }
    Vec2 ScreenToWorld(Vec2 point) const {
        const float ppu = PixelsPerUnit();
        return {(point.x - screen.x * 0.5f) / ppu + center.x, (screen.y * 0.5f - point.y) / ppu + center.y};
    }
    bool operator==(const CameraView&) const = default;
};

}  // namespace vel
