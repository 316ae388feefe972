// Banners over the game's scenes: where the simulated network draws them, and that no control of any
// scene lies under them.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <utility>

#include "E2eFixture.h"
#include "platform/core/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace vel {
namespace {

void EachObject(SceneObject* o, const std::function<void(SceneObject*)>& fn) {
    fn(o);
    for (const auto& child : o->children()) EachObject(child.get(), fn);
}

// Every text and control of every panel the scene can show (each object of its canvases shown at
// once, as if every panel were open) that reaches into the banner. What a list clips to its viewport is
// judged by the viewport; a surface over most of the screen (a veil that closes a panel when tapped)
// stays reachable around the banner.
std::vector<std::string> UnderTheBanner(Engine& engine, const Rect& banner) {
    std::vector<SceneObject*> ui;
    auto collect = [&](SceneObject* o) {
        if (o->GetComponent<RectTransform>()) ui.push_back(o);
    };
    for (const auto& root : engine.SceneRoots()) EachObject(root.get(), collect);
    for (const auto& root : engine.PersistentRoots()) EachObject(root.get(), collect);
    // Showing a panel may hide another (a panel's own switches): a few rounds show them all.
    for (int round = 0; round < 4; ++round) {
        for (SceneObject* o : ui)
            if (!o->IsDestroyed() && !o->activeSelf()) o->SetActive(true);
    }
    UiSystem::Layout();
    std::vector<std::string> out;
    const Vec2 screen = UiSystem::ScreenSize();
    for (SceneObject* o : ui) {
        if (o->IsDestroyed() || !o->activeInHierarchy()) continue;
        // A label counts even while empty: the game fills it (a name, a countdown).
        const bool shown = o->GetComponent<Button>() || o->GetComponent<InputField>() ||
                           o->GetComponent<Scrollbar>() || o->GetComponent<ScrollRect>() ||
                           o->GetComponent<RectMask>() || o->GetComponent<Text>();
        if (!shown) continue;
        bool clipped = false;
        for (SceneObject* p = o->parent(); p && !clipped; p = p->parent())
            clipped = p->GetComponent<RectMask>() || p->GetComponent<ScrollRect>();
        auto* rt = o->GetComponent<RectTransform>();
        if (clipped || !UiSystem::WasLaidOut(rt)) continue;
        const Rect& r = rt->screenRect();
        if (r.w * r.h >= 0.5f * screen.x * screen.y) continue;
        const float w = std::min(r.x + r.w, banner.x + banner.w) - std::max(r.x, banner.x);
        const float h = std::min(r.y + r.h, banner.y + banner.h) - std::max(r.y, banner.y);
        if (w > 0.5f && h > 0.5f) out.push_back(o->Path());
    }
    return out;
}

// The game's content with banners switched on (as it ships) and, when asked, at the adaptive size.
void UseBanners(E2e& test, bool adaptive = false) {
    test.EditScenes([adaptive](const std::string&, std::string& scene) {
        auto set = [&](const std::string& field, bool on) {
            const std::string from = "\"" + field + "\": false";
            if (size_t at = scene.find(from); at != std::string::npos)
                scene.replace(at, from.size(), "\"" + field + "\": " + (on ? "true" : "false"));
        };
        set("usingBannerAd", true);
        set("isUsingAdaptiveBanner", adaptive);
    });
}

// The times banner unit 1 and unit 2 were asked to load, after the primary network was ready.
std::vector<double> BannerLoads(const json& ads, const std::string& unit) {
    double ready = -1;
    for (const auto& c : ads["callbacks"]) {
        if (c["network"] == "primary" && c["callback"] == "initialized") ready = c["t"];
    }
    std::vector<double> out;
    for (const auto& r : ads["requests"]) {
        if (r["call"] == "load" && r.value("unit", "") == unit) out.push_back(r["t"].get<double>() - ready);
    }
    return out;
}

TEST_F(E2e, BannersThatNeverFillAreRetriedAfter25And50And75SecondsThenNoMore) {
    UseBanners(*this);
    ads = "bannerfail";
    Play("banner_schedule.script", "MainMenu");
    ASSERT_EQ(printed.size(), 2u);
    // Each attempt: unit 1, its failure 1 s later, unit 2 at once, its failure 1 s later, then the wait.
    const std::vector<double> unit1 = BannerLoads(printed[1], "sim-banner-1");
    const std::vector<double> unit2 = BannerLoads(printed[1], "sim-banner-2");
    const std::vector<double> expected1 = {1, 26 + 2, 76 + 4, 151 + 6};
    ASSERT_EQ(unit1.size(), expected1.size());
    ASSERT_EQ(unit2.size(), expected1.size());
    for (size_t i = 0; i < expected1.size(); ++i) {
        EXPECT_NEAR(unit1[i], expected1[i], 0.1) << i;
        EXPECT_NEAR(unit2[i], expected1[i] + 1, 0.1) << i;
    }
    EXPECT_TRUE(printed[1]["banners"].empty());
}

TEST_F(E2e, WhenBannerUnit1FailsUnit2StaysOnScreenAndNothingIsRetried) {
    UseBanners(*this, /*adaptive=*/true);
    ads = "banner2only";
    Play("banner_schedule.script", "MainMenu");
    ASSERT_EQ(printed.size(), 2u);
    for (const json& report : printed) {
        ASSERT_EQ(report["banners"].size(), 1u);
        const json& b = report["banners"][0];
        EXPECT_EQ(b["unit"], "sim-banner-2");
        EXPECT_TRUE(b["shown"]);
        // The adaptive size for the portrait screen at its full width, anchored at the bottom.
        EXPECT_TRUE(b["adaptive"]);
        EXPECT_EQ(b["size"], json::parse("[360, 60]"));
        EXPECT_EQ(b["rect"], json::parse("[0, 1740, 1080, 180]"));
    }
    EXPECT_EQ(BannerLoads(printed[1], "sim-banner-1").size(), 1u);
    EXPECT_EQ(BannerLoads(printed[1], "sim-banner-2").size(), 1u);
}

TEST_F(E2e, NoTextOrControlOfAnyPanelOfAnySceneIsUnderTheBanner) {
    // The shipped content shows a bottom banner at the standard size.
    std::ifstream file(content / "build.json");
    const json build = json::parse(file, nullptr, true, /*ignore_comments=*/true);
    ASSERT_GE(build["scenes"].size(), 6u);
    std::optional<Rect> banner;
    for (const auto& entry : build["scenes"]) {
        const std::string scene = entry;
        // The engine's showcase is opened only on its own (--scene) and holds no ads service, so no
        // banner ever shows over it.
        if (scene == "Showcase") continue;
        SCOPED_TRACE(scene);
        Session run(*this, scene);
        ASSERT_EQ(run.Run("prefs-set-string PlayerName Mia\nwait 3.5\nprint ads\n"), 0);
        Engine& engine = run.runtime.engine();
        const std::string report = run.out.str();
        const json banners = json::parse(report)["banners"];
        if (!banners.empty()) {
            EXPECT_TRUE(banners[0]["shown"]);
            const auto& r = banners[0]["rect"];
            banner = Rect{r[0], r[1], r[2], r[3]};
        }
        // A scene that holds no ads service (reached only from one that does) keeps the banner the
        // earlier scenes put up.
        ASSERT_TRUE(banner.has_value()) << "the first scene shows no banner";
        EXPECT_EQ(UnderTheBanner(engine, *banner), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vel
