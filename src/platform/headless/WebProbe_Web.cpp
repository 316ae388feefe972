// What a browser test reads of the game in the page, as the headless runner's script commands read it
// (an object's place and state, the scene, the store, the data folder's files). It only reads: the test
// plays by touch and keys, like a player.

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include "platform/ads/SimulatedAds.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/headless/Driver.h"
#include "platform/headless/FrontEnd.h"
#include "platform/input/Input.h"
#include "platform/io/FileBytes.h"
#include "platform/io/Files.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/PictureCache.h"
#include "platform/render/Renderer.h"
#include "platform/render/SvgRaster.h"

namespace vel {

namespace {

// The answer handed to the page; valid until the next call.
const char* Answer(const nlohmann::json& j) {
    static std::string text;
    text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.c_str();
}

nlohmann::json Place(Vec2 screen) {
    Renderer* r = Renderer::Current();
    const Vec2 page = r ? r->ScreenToWindow(screen) : screen;
    return {{"x", page.x}, {"y", page.y}};
}

}  // namespace

}  // namespace vel

// {"found", "active", "tap": {x, y} | "tapWhy", "point": {x, y} | "pointWhy", "object": {...}}: where a
// tap on the object lands and where a pointer moved onto it goes, in the page's CSS pixels.
extern "C" EMSCRIPTEN_KEEPALIVE const char* velmora_probe_object(const char* path) {
    using namespace vel;
    nlohmann::json j;
    SceneObject* o = Engine::HasCurrent() ? Engine::Current().Find(path) : nullptr;
    j["found"] = o != nullptr;
    if (!o) return Answer(j);
    j["active"] = o->activeInHierarchy();
    Vec2 at;
    std::string why;
    if (Input::ScreenCentreOf(o, at, why))
        j["tap"] = Place(at);
    else
        j["tapWhy"] = why;
    why.clear();
    if (FrontEnd::PointOf(o, at, why))
        j["point"] = Place(at);
    else
        j["pointWhy"] = why;
    j["object"] = nlohmann::json::parse(Driver::ObjectJson(o), nullptr, false);
    return Answer(j);
}

// {"scene", "frame", "prefs": {...}, "files": [...], "ad": {"showing", "close": {x, y}}}
extern "C" EMSCRIPTEN_KEEPALIVE const char* velmora_probe_state() {
    using namespace vel;
    nlohmann::json j;
    if (!Engine::HasCurrent()) return Answer(j);
    j["scene"] = Engine::Current().ActiveSceneName();
    j["frame"] = Time::Frame();
    if (Prefs* p = PlayerPrefs::Current())
        j["prefs"] = nlohmann::json::parse(Driver::PrefsJson(*p), nullptr, false);
    j["files"] = Files::List("*");
    if (auto* ads = Engine::Current().FindService<ads::SimulatedAds>()) {
        const Rect c = ads::SimulatedAds::CloseButton();
        j["ad"] = {{"showing", ads->Showing()}, {"close", Place({c.x + c.w / 2, c.y + c.h / 2})}};
    }
    return Answer(j);
}

// {"made": bool}: whether the pictures shipped with the site hold the whole-size picture of a content
// document (sprites/...svg), that is whether the build's pictures reach the game here.
extern "C" EMSCRIPTEN_KEEPALIVE const char* velmora_probe_picture(const char* document) {
    using namespace vel;
    std::vector<uint8_t> doc;
    std::string error;
    int w = 0, h = 0, scale = 1;
    nlohmann::json j;
    j["made"] = FileBytes::Read(std::filesystem::path("/content") / document, doc, error, size_t{16} << 20) &&
                SvgRaster::Check(doc, w, h, scale, error) && PictureCache::Has(PictureCache::Key(doc, w, h));
    if (!error.empty()) j["error"] = error;
    return Answer(j);
}
