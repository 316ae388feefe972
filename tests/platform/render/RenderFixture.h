#pragma once

// A headless renderer over an engine, with a camera that shows 100 screen pixels per world unit on a
// 200 × 400 screen, and helpers to make flat-coloured pictures and read pixels back.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

namespace vel::test {

constexpr double kFrame = 1.0 / 60.0;

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "rgba(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

inline Image Solid(int w, int h, Rgba c) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        img.rgba[i] = static_cast<uint8_t>(c.r);
        img.rgba[i + 1] = static_cast<uint8_t>(c.g);
        img.rgba[i + 2] = static_cast<uint8_t>(c.b);
        img.rgba[i + 3] = static_cast<uint8_t>(c.a);
    }
    return img;
}

inline std::shared_ptr<Sprite> SolidSprite(int w, int h, Rgba c, Vec2 pivot = {0.5f, 0.5f}) {
    return Sprite::FromWholeImage(Solid(w, h, c), pivot, 100.0f);
}

inline Rgba At(const Image& img, int x, int y) {
    const uint8_t* p = img.Pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// The largest difference of any channel of any pixel between two frames of one size (256 if their
// sizes differ). Scaled pictures may differ by a few levels between SDL's scaling and the engine's.
inline int LargestDifference(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) return 256;
    int largest = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i)
        largest = std::max(largest, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
    return largest;
}
constexpr int kScaledTolerance = 12;

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::Clear();
        std::string error;
        ASSERT_TRUE(renderer.Open(error)) << error;
        engine.AddService(&renderer);
        SceneObject* camObject = engine.CreateRoot("Main Camera");
        camObject->tag = "MainCamera";
        camera = camObject->AddComponent<Camera>();
        camera->orthographicSize = 2.0f;  // 400 pixels show 4 units
    }

    SpriteRenderer* AddSprite(const std::string& name, std::shared_ptr<Sprite> sprite, Vec2 at, int order = 0,
                              SceneObject* parent = nullptr) {
        SceneObject* o = parent ? engine.CreateObject(name, parent) : engine.CreateRoot(name);
        o->SetPosition({at.x, at.y, 0});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = std::move(sprite);
        r->sortingOrder = order;
        return r;
    }

    Image Frame() {
        engine.Step(kFrame);
        return renderer.ReadFrame();
    }

    Engine engine;
    Renderer renderer{RendererOptions{.screenWidth = 200, .screenHeight = 400}};
    Camera* camera = nullptr;
};

// A folder of its own under the system's temporary folder, removed afterwards.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& tag) {
        static int n = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("velmora-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace vel::test
