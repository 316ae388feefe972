#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vel::ads {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
const char* FormatName(AdFormat format);

enum class ScreenOrientation { Portrait, Landscape };
// The orientation of the logical screen now.
ScreenOrientation CurrentOrientation();
// Screen pixels per phone pixel: the screen's shorter side is 360 phone pixels, as on a common phone.
float ScreenDensity();
// The screen's full width in phone pixels, as banner sizes are given.
int ScreenWidthDp();

// Where a banner is anchored on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// A banner's size in screen pixels of a phone (density-independent).
struct AdSize {
    int width = 320;
    int height = 50;
    bool adaptive = false;
    static AdSize Banner() { return {}; }
};

// An error an ad network reports with a failed load or show.
struct AdError {
    int code = 0;
    std::string message;
};

// What a rewarded ad grants, as the network reports it (the game decides its own rewards).
struct AdReward {
    std::string type;
    double amount = 0;
};

// A paid event's value, in micros of the currency.
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
};

// An event of an ad object: handlers are called in the order they were added. A handler may destroy
// the ad object whose event it handles: the list is copied before the calls.
template <class... Args>
class AdEvent {
  public:
    using Handler = std::function<void(const Args&...)>;
    void Add(Handler h) { handlers_.push_back(std::move(h)); }
    void Clear() { handlers_.clear(); }
    size_t Count() const { return handlers_.size(); }
    void Fire(const Args&... args) const {
        const std::vector<Handler> copy = handlers_;
        for (const auto& h : copy) h(args...);
    }

  private:
    std::vector<Handler> handlers_;
};

// The base of a listener that a network calls back: a network keeps only a weak hold on it, so a
// listener that is gone is never called.
class AdListener {
  public:
    AdListener() : alive_(std::make_shared<char>(0)) {}
    AdListener(const AdListener&) : AdListener() {}
    AdListener& operator=(const AdListener&) { return *this; }
    virtual ~AdListener() = default;
    std::weak_ptr<void> Alive() const { return alive_; }

  private:
    std::shared_ptr<char> alive_;
};

}  // namespace vel::ads
