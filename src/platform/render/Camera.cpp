/*
 * Keeps the enabled cameras in a list that belongs to the current world and picks from it the one
 * the world is drawn through. Enabling a camera appends it and disabling takes it out, so the
 * search in Main() follows the order of enabling. Views are built afresh from the object's
 * position and the current screen size, so a moved camera needs no update call.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Draw.h"

namespace vel {

VEL_REGISTER(Camera);

namespace {
struct Cameras : WorldPart {
    std::vector<Ref<Camera>> list;
};
std::vector<Ref<Camera>>& LiveCameras() {
    return World::Current().Part<Cameras>().list;
}
}  // namespace

void Camera::Describe(Schema<Camera>& s) {
    s.Field("orthographicSize", &Camera::orthographicSize);
    s.Field("backgroundColor", &Camera::backgroundColor);
}

void Camera::OnEnable() {
    LiveCameras().push_back(this);
}

void Camera::OnDisable() {
    auto& cams = LiveCameras();
    // Also sweeps out references that have become empty.
    cams.erase(
        std::remove_if(cams.begin(), cams.end(), [this](const Ref<Camera>& c) { return !c || c == this; }),
        cams.end());
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (const auto& ref : LiveCameras()) {
        Camera* c = ref.get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (c->object()->tag == "MainCamera") return c;
        // Remembered as the fallback while the search goes on, since a tagged camera may come
        // later in the list.
        if (!first) first = c;
    }
    return first;
}

CameraView Camera::MainView() {
    if (Camera* c = Main()) return c->View();
    CameraView view;
    view.screen = Draw::ScreenSize();
    return view;
}

CameraView Camera::View() const {
    CameraView view;
    view.center = object()->position().xy();
    view.orthographicSize = orthographicSize;
    view.screen = Draw::ScreenSize();
    return view;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 w = ScreenToWorld(screen.xy());
    // The depth is the camera object's own; the z passed in is ignored.
    return {w.x, w.y, object()->position().z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 s = WorldToScreen(world.xy());
    return {s.x, s.y, world.z};
}

void Camera::Inspect(StateReport& out) const {
    out.Set("orthographicSize", static_cast<double>(orthographicSize));
    out.Set("colour",
            std::vector<double>{backgroundColor.r, backgroundColor.g, backgroundColor.b, backgroundColor.a});
}

}  // namespace vel
