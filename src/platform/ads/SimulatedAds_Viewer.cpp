// The simulated networks' viewer: the test-ad screen, what the viewer does with it, and its input.

#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/ads/SimCore.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputLayer.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Draw.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextRaster.h"

namespace vel::ads {

using Core = SimulatedAds::Core;

// Finish later adds the outcome to the entry pushed here through shows.back(), so this show must
// stay the newest entry until its screen closes.
void Core::Open(Screen s) {
    s.started = now;
    // The log entry reads s, so it has to be built before s is moved into screen below.
    shows.Push(
        {{"t", Ms(now)}, {"network", NetName(s.net)}, {"format", FormatName(s.format)}, {"unit", s.unit}});
    screen = std::move(s);
    // A full-screen ad takes the app to the background and holds the game still under it, as on a phone.
    engine->QueuePause(true);
    engine->Hold(true);
}

// Grants the reward and closes the screen once the elapsed time or the player calls for it. With a
// length of 5 s, a headless Watch finishes at 5 s as completed, while Close with after = 2
// finishes at 2 s as not completed.
void Core::AdvanceScreen() {
    if (!screen) return;
    Screen& s = *screen;
    const double elapsed = now - s.started;
    // The 1e-9 absorbs rounding in the clock, so an ad whose time lands a hair under its length
    // still counts as run. The rewarded flag limits this branch to one pass per show.
    if (s.format == AdFormat::Rewarded && !s.rewarded && elapsed >= s.plan.length - 1e-9) {
        s.rewarded = true;
        // The primary network grants as soon as the ad has run its length, before its screen closes.
        if (s.net == Net::Primary) {
            // The ad is looked up by id because its object may be gone while the screen is still
            // up; then no reward is fired.
            if (Object* o = Find(s.object)) {
                Callback(Net::Primary, "userEarnedReward", s.unit);
                if (auto* ad = std::get_if<RewardedAd*>(&o->ad))
                    (*ad)->OnUserEarnedReward.Fire(AdReward{"coins", 1});
            }
        }
        // The reward handler is game code and may have ended the show. s refers into screen, so it
        // must not be touched once screen is empty.
        if (!screen) return;
    }
    // In a window only closeAsked ends the ad; headless it still counts, next to what the plan
    // says.
    bool close = s.closeAsked;
    if (!window) {
        switch (s.plan.does) {
            case ViewerAction::Watch:
                close = close || elapsed >= s.plan.length - 1e-9;
                break;
            case ViewerAction::Close:
                close = close || elapsed >= s.plan.after - 1e-9;
                break;
            case ViewerAction::Skip:
                close = true;
                break;
            // Adds no reason to close, so a screen with this action would stay up until closeAsked
            // is set.
            case ViewerAction::Fail:
                break;
        }
    }
    // Completion depends on the time run, not on what closed the ad: pressing the button at 3 s of
    // 5 gives false, at 6 s gives true.
    if (close) Finish(elapsed >= s.plan.length - 1e-9);
}

// Ends the show and reports it; screen must hold a value. The screen is moved to a local and
// cleared first, so Showing() is already false in the handlers below and s stays valid even if one
// of them opens another ad.
void Core::Finish(bool completed) {
    Screen s = std::move(*screen);
    screen.reset();
    engine->QueuePause(false);
    // Written before Deliver and the handlers run, since a show opened there would become the new
    // shows.back().
    shows.back()["closedAfter"] = Ms(now - s.started);
    shows.back()["completed"] = completed;
    // The game goes on from this frame: first the answers it was due while the ad was up (its opening
    // among them), in their order, then the close.
    engine->Hold(false);
    Deliver();
    if (s.net == Net::Secondary) {
        const ShowCompletionState state =
            completed ? ShowCompletionState::Completed : ShowCompletionState::Skipped;
        // The state is set before the listener is called, so whatever a new load inside the
        // listener records is not overwritten afterwards.
        Record(Net::Secondary, s.unit).state = Core::UnitState::Shown;
        Callback(Net::Secondary, "showComplete", s.unit, CompletionName(state));
        // listener is a raw pointer and listenerAlive tells whether its target still exists. The
        // callback is logged either way.
        if (s.listener && !s.listenerAlive.expired()) s.listener->OnZephraAdsShowComplete(s.unit, state);
        return;
    }
    // Looked up only after Deliver, because an answer delivered there may have led the game to
    // drop the ad. In that case no close is reported.
    Object* o = Find(s.object);
    if (!o) return;
    Record(Net::Primary, s.unit).state = Core::UnitState::Shown;
    const uint64_t id = s.object;
    if (auto* ad = std::get_if<InterstitialAd*>(&o->ad)) {
        Callback(Net::Primary, "closed", s.unit);
        (*ad)->OnAdClosed.Fire();
    } else if (auto* rw = std::get_if<RewardedAd*>(&o->ad)) {
        RewardedAd* r = *rw;
        // s.rewarded keeps the reward to one per show: if AdvanceScreen has already dealt with it,
        // only the close follows.
        if (completed && !s.rewarded) {
            Callback(Net::Primary, "userEarnedReward", s.unit);
            r->OnUserEarnedReward.Fire(AdReward{"coins", 1});
        }
        // The reward handler may destroy the ad, which would leave r dangling, so the id is
        // checked again before OnAdClosed is touched.
        if (!Find(id)) return;
        Callback(Net::Primary, "closed", s.unit);
        r->OnAdClosed.Fire();
    } else if (auto* ao = std::get_if<AppOpenAd*>(&o->ad)) {
        Callback(Net::Primary, "dismissed", s.unit);
        (*ao)->OnAdDidDismissFullScreenContent.Fire();
    }
}

bool SimulatedAds::Showing() const {
    return core_->screen.has_value();
}

// A square of 12% of the screen width, set 4% of the width from the top and right edges. At 1080
// pixels wide the side is 129.6, x is 907.2 and y is 43.2. Drawing and hit testing both call this,
// so they cannot drift apart.
Rect SimulatedAds::CloseButton() {
    const Vec2 screen = Draw::ScreenSize();
    const float side = screen.x * 0.12f;
    return {screen.x - side - screen.x * 0.04f, screen.x * 0.04f, side, side};
}

// ---- drawing ----------------------------------------------------------------------------------------

namespace {

// Rasterised lines of the screen, kept while they are shown again and again.
std::shared_ptr<Sprite> Line(LabelCache& labels, const std::string& text, float size, bool bold, float wrap,
                             Color color) {
    // The key is built in a buffer kept in labels, so a cache hit need not allocate a new string.
    // "TEST AD" in bold at size 52 becomes "52bTEST AD".
    std::string& key = labels.key;
    key.clear();
    char sizeText[16];
    const int n = std::snprintf(sizeText, sizeof sizeText, "%d", static_cast<int>(size));
    key.append(sizeText, static_cast<size_t>(std::max(n, 0))).append(bold ? "b" : "r").append(text);
    auto& cache = labels.drawn;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    // Countdown texts add a new entry for every second shown, so the cache is emptied when it has
    // grown past 64. Sprites a caller still holds live on through their shared_ptr.
    if (cache.size() > 64) cache.clear();
    TextRasterParams p;
    p.fontFile = TextRaster::DefaultFontFile();
    p.boldFontFile = TextRaster::DefaultBoldFontFile();
    p.pixelSize = size;
    p.wrapWidth = wrap;
    p.align = LineAlign::Center;
    p.baseColor = color;
    std::vector<TextRun> runs = RichText::Plain(text);
    for (auto& r : runs) r.style.bold = bold;
    Image img;
    std::string error;
    std::shared_ptr<Sprite> sprite;
    if (TextRaster::Render(runs, p, img, error) && !img.Empty())
        sprite = Sprite::FromWholeImage(std::move(img));
    else if (!error.empty())
        Log::Error("test ad: cannot draw \"" + text + "\": " + error);
    // A failed line is stored as null too, so it is neither rendered nor logged again on each
    // frame while the entry lasts.
    cache[key] = sprite;
    return sprite;
}

// Draws a line centred on x at top y; returns its height.
float Centred(LabelCache& cache, const std::string& text, float x, float y, float size, bool bold, float wrap,
              Color color) {
    auto s = Line(cache, text, size, bold, wrap, color);
    // A line that could not be rendered takes no height, so the lines stacked below it move up.
    if (!s) return 0;
    Draw::Picture(*s, Rect{x - s->rect.w / 2, y, s->rect.w, s->rect.h});
    return s->rect.h;
}

constexpr Color kBackdrop{0.93f, 0.89f, 0.98f, 1};
constexpr Color kCard{1, 1, 1, 1};
constexpr Color kPlum{0.35f, 0.2f, 0.42f, 1};
constexpr Color kRose{0.86f, 0.33f, 0.55f, 1};
constexpr Color kBand{0.99f, 0.86f, 0.92f, 1};

}  // namespace

// Scales the banner's size by the screen density and places it; x starts centred and y at the top,
// and each case changes only what differs. A 320 x 50 banner at density 3 is 960 x 150, so at the
// bottom of a 1080 x 1920 screen it sits at x 60, y 1770. ReportJson uses the same rectangle.
Rect Core::BannerRect(const Object& banner) {
    const Vec2 screen = Draw::ScreenSize();
    const float d = ScreenDensity();
    const float w = banner.size.width * d, h = banner.size.height * d;
    float x = (screen.x - w) / 2, y = 0;
    switch (banner.position) {
        case AdPosition::Top:
            break;
        case AdPosition::Bottom:
            y = screen.y - h;
            break;
        case AdPosition::TopLeft:
            x = 0;
            break;
        case AdPosition::TopRight:
            x = screen.x - w;
            break;
        case AdPosition::BottomLeft:
            x = 0, y = screen.y - h;
            break;
        case AdPosition::BottomRight:
            x = screen.x - w, y = screen.y - h;
            break;
        case AdPosition::Center:
            y = (screen.y - h) / 2;
            break;
    }
    return {x, y, w, h};
}

// Every loaded banner that is not hidden, over the game: a test banner naming its unit.
void Core::DrawBanners() {
    for (const auto& [id, o] : objects) {
        if (o.format != AdFormat::Banner || !o.loaded || !o.visible) continue;
        const Rect r = BannerRect(o);
        Draw::FillRect(r, kPlum);
        // Inset by 3 pixels on each side, which leaves the plum fill showing as a frame.
        Draw::FillRect(Rect{r.x + 3, r.y + 3, r.w - 6, r.h - 6}, kBand);
        Draw::FillRect(Rect{r.x + 3, r.y + 3, r.h * 1.6f, r.h - 6}, kRose);
        // Limited by height and by width, so that a flat or a narrow banner still fits its text:
        // 960 x 150 gives min(51, 44) = 44.
        const float text = std::min(r.h * 0.34f, 44.0f * r.w / 960.0f);
        // The rose block is 1.6 heights wide, so its middle lies 0.8 heights from its left edge.
        // The factor 1.2 stands for the line height when centring vertically.
        Centred(labels, "AD", r.x + 3 + r.h * 0.8f, r.y + (r.h - text * 1.2f) / 2, text, true, 0,
                Color::White());
        // Line writes its key into labels.key while it still reads this text by reference, so the
        // two buffers must stay separate.
        labels.text.assign("Test banner \u00b7 ").append(o.unit);
        // Moved right by half the rose block's width, to centre the text in the part of the banner
        // the block leaves free.
        Centred(labels, labels.text, r.x + r.w / 2 + r.h * 0.8f, r.y + (r.h - text * 1.2f) / 2, text, false,
                r.w - r.h * 2, kPlum);
    }
}

void SimulatedAds::DrawScreen() {
    // Banners come first, so a full-screen ad paints over them; they are drawn even when no such
    // ad is up.
    core_->DrawBanners();
    if (!core_->screen) return;
    const Core::Screen& s = *core_->screen;
    auto& cache = core_->labels;
    const Vec2 screen = Draw::ScreenSize();
    // The layout is written for a screen 1080 wide; u scales it, for example to 2/3 at 720.
    const float u = screen.x / 1080.0f;
    Draw::FillRect(Rect{0, 0, screen.x, screen.y}, kBackdrop);
    // Diagonal-ish bands, so the test ad is not mistaken for the game's own screen.
    for (int i = 0; i < 8; ++i)
        Draw::FillRect(Rect{0, screen.y * (0.1f + i * 0.12f), screen.x, 24 * u}, kBand);
    // The mark in the corner.
    Draw::FillRect(Rect{40 * u, 44 * u, 300 * u, 96 * u}, kRose);
    // 190 is the middle of the mark: 40 plus half of 300.
    Centred(cache, "TEST AD", 190 * u, 62 * u, 52 * u, true, 0, Color::White());
    // The close button and what the countdown says.
    const Rect close = CloseButton();
    Draw::FillRect(close, kPlum);
    Centred(cache, "\u2715", close.x + close.w / 2, close.y + close.h * 0.16f, close.h * 0.56f, true, 0,
            Color::White());
    const double left = std::max(0.0, s.plan.length - (core_->now - s.started));
    // Rounded up so that the count reaches 0 only when the time has run: 1.8 s left shows 2. The
    // 1e-9 matches AdvanceScreen's tolerance and keeps a remainder just over 2 from showing as 3.
    const int secs = static_cast<int>(std::ceil(left - 1e-9));
    std::string count;
    if (s.format == AdFormat::Rewarded)
        count = secs > 0 ? "Reward in " + std::to_string(secs) + " s" : "Reward earned!";
    else
        count = secs > 0 ? "Ad ends in " + std::to_string(secs) + " s" : "You can close the ad";
    // Centred left of the button's middle, because the text is wider than the button and would run
    // off the right edge.
    Centred(cache, count, close.x + close.w / 2 - 140 * u, close.y + close.h + 20 * u, 40 * u, true, 0,
            kPlum);
    // The card: what is shown, from which network, for which unit.
    const Rect card{90 * u, 560 * u, screen.x - 180 * u, 600 * u};
    Draw::FillRect(card, kCard);
    Draw::FillRect(Rect{card.x, card.y, card.w, 16 * u}, kRose);
    const float cx = screen.x / 2;
    // y runs down the card: each Centred call returns the height it drew, and a fixed gap is added
    // to it.
    float y = card.y + 80 * u;
    y += Centred(cache, "Test ad", cx, y, 110 * u, true, 0, kRose) + 40 * u;
    const NetworkPlan& net = s.net == Net::Primary ? core_->profile.primary : core_->profile.secondary;
    y += Centred(cache, net.name, cx, y, 52 * u, true, card.w - 80 * u, kPlum) + 30 * u;
    y += Centred(cache, std::string("Format: ") + FormatName(s.format), cx, y, 46 * u, false, 0, kPlum) +
         20 * u;
    Centred(cache, "Unit: " + s.unit, cx, y, 40 * u, false, card.w - 80 * u, kPlum);
    if (s.format == AdFormat::Rewarded && secs > 0)
        Centred(cache, "Closing the ad before the countdown ends forfeits the reward.", cx, 1460 * u, 44 * u,
                true, screen.x - 160 * u, kRose);
    Centred(cache, "A simulated ad: no ad network is reached.", cx, screen.y - 160 * u, 36 * u, false,
            screen.x - 160 * u, kPlum);
}

// ---- input --------------------------------------------------------------------------------------------

namespace {

// In front of the interface layer: while a test ad is up it takes every event (the close button, a
// click on the ad, Escape as the close button) and the game sees none.
class ScreenInput : public InputLayer {
  public:
    // Owns the layer it wraps, which may be null. The core is held weakly, so this layer does not
    // keep the simulated networks alive; once they are gone, events pass straight to the inner
    // layer.
    ScreenInput(std::unique_ptr<InputLayer> inner, std::weak_ptr<Core> core)
        : inner_(std::move(inner)), core_(std::move(core)) {}

    void Layout() override {
        if (inner_) inner_->Layout();
    }
    bool Press(Vec2 at) override {
        if (Core* c = Up()) {
            const Rect r = SimulatedAds::CloseButton();
            if (at.x >= r.x && at.x <= r.x + r.w && at.y >= r.y && at.y <= r.y + r.h) {
                // Only a request: AdvanceScreen reads it and closes the ad, so the close callbacks
                // do not run inside input handling.
                c->screen->closeAsked = true;
            } else if (c->screen->net == Net::Secondary) {
                Core::Screen& s = *c->screen;
                c->Callback(Net::Secondary, "showClick", s.unit);
                if (s.listener && !s.listenerAlive.expired()) s.listener->OnZephraAdsShowClick(s.unit);
            }
            // Forgets the press for the inner layer, so the matching release does not reach the
            // game either.
            innerPress_ = false;
            return true;
        }
        innerPress_ = inner_ && inner_->Press(at);
        return innerPress_;
    }
    void Move(Vec2 at) override {
        if (!Up() && inner_) inner_->Move(at);
    }
    void Release(Vec2 at) override {
        // Does not ask Up(): a press the inner layer took before the ad opened still gets its
        // release, so nothing in the game stays held down.
        if (innerPress_ && inner_) inner_->Release(at);
        innerPress_ = false;
    }
    void Wheel(Vec2 at, float notches) override {
        if (!Up() && inner_) inner_->Wheel(at, notches);
    }
    void Text(const std::string& text) override {
        if (!Up() && inner_) inner_->Text(text);
    }
    bool KeyPress(Key key) override {
        if (Core* c = Up()) {
            if (key == Key::Escape) c->screen->closeAsked = true;
            // Every key counts as handled while the ad is up, not just Escape.
            return true;
        }
        return inner_ && inner_->KeyPress(key);
    }
    bool WantsText() const override { return !Up() && inner_ && inner_->WantsText(); }
    bool TextArea(Rect& screen) const override { return !Up() && inner_ && inner_->TextArea(screen); }
    void TextFields(std::vector<Rect>& screen) const override {
        // Cleared first, so the caller gets an empty list rather than old fields when an ad covers
        // them.
        screen.clear();
        if (!Up() && inner_) inner_->TextFields(screen);
    }
    Target CentreOf(SceneObject* object, Vec2& out, std::string& whyNot) override {
        // The inner layer is asked even under an ad, so that objects it does not own are still
        // reported as NotMine. Its other answers become Unreachable, with the ad as the reason.
        if (Up() && inner_) {
            const Target t = inner_->CentreOf(object, out, whyNot);
            if (t == Target::NotMine) return t;
            whyNot = "a test ad covers the screen";
            return Target::Unreachable;
        }
        return inner_ ? inner_->CentreOf(object, out, whyNot) : Target::NotMine;
    }
    SceneObject* ObjectAt(Vec2 screen) override {
        return Up() || !inner_ ? nullptr : inner_->ObjectAt(screen);
    }

  private:
    // The core when an ad is up, otherwise null. The lock ends on return, so use the pointer
    // within the current call and do not store it.
    Core* Up() const {
        auto c = core_.lock();
        return c && c->screen ? c.get() : nullptr;
    }
    std::unique_ptr<InputLayer> inner_;
    std::weak_ptr<Core> core_;
    // True while the inner layer holds a press it accepted; decides whether Release is passed on.
    bool innerPress_ = false;
};

}  // namespace

// Wraps whatever layer is installed at that moment, so the interface layer has to be in place
// before the call. A second call would wrap the first wrapper.
void SimulatedAds::InstallInput(InputSystem& input) {
    input.SetLayer(std::make_unique<ScreenInput>(input.TakeLayer(), core_));
}

// ---- the report ---------------------------------------------------------------------------------------

std::string SimulatedAds::ReportJson() const {
    using json = nlohmann::json;
    const Core& c = *core_;
    auto units = [](const std::map<std::string, Core::UnitRecord>& m) {
        json out = json::object();
        for (const auto& [id, r] : m) {
            json u = {{"state", Core::NameOf(r.state)}, {"loadsAnswered", r.answered}};
            if (!r.format.empty()) u["format"] = r.format;
            out[id] = u;
        }
        return out;
    };
    // Hidden and still unloaded banners are listed too; "shown" applies the same test as
    // DrawBanners.
    json banners = json::array();
    for (const auto& [id, o] : c.objects) {
        if (o.format != AdFormat::Banner) continue;
        const Rect r = Core::BannerRect(o);
        banners.push_back({{"unit", o.unit},
                           {"loaded", o.loaded},
                           {"shown", o.loaded && o.visible},
                           {"size", {o.size.width, o.size.height}},
                           {"adaptive", o.size.adaptive},
                           {"rect", {r.x, r.y, r.w, r.h}}});
    }
    json screen = nullptr;
    if (c.screen)
        screen = {{"network", NetName(c.screen->net)},
                  {"format", FormatName(c.screen->format)},
                  {"unit", c.screen->unit}};
    // The logs keep only recent entries, which is why the report also gives the dropped counts.
    auto recent = [](const RecentLog<json>& log) {
        json out = json::array();
        for (const json& e : log) out.push_back(e);
        return out;
    };
    json out = {
        {"profile", c.profile.file},
        {"primary", {{"initialized", c.primaryInitialized}, {"units", units(c.primaryUnits)}}},
        {"secondary", {{"initialized", c.secondaryInitialized}, {"placements", units(c.secondaryUnits)}}},
        {"showing", screen},
        {"banners", banners},
        {"requests", recent(c.requests)},
        {"shows", recent(c.shows)},
        {"callbacks", recent(c.callbacks)},
        {"dropped",
         {{"requests", c.requests.Dropped()},
          {"shows", c.shows.Dropped()},
          {"callbacks", c.callbacks.Dropped()}}}};
    // nlohmann::json sorts object keys, so the output is in alphabetical order, not in the order
    // written above. dump() without an indent keeps it on one line.
    return out.dump();
}

}  // namespace vel::ads
