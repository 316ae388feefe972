#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/EngineService.h"
#include "platform/core/RecentLog.h"

namespace vel {

// The longest link the game hands to the device.
inline constexpr size_t kMaxLinkLength = 2000;

// Why a link may not be opened, or empty when it may: a well-formed https link (a host of letters,
// digits, dots and dashes, an optional port, no user name; path, query and fragment of URI characters
// with well-formed %-escapes), or a store app's own link (market://details|dev|developer|search?...,
// itms-apps://HOST/...). Spaces, control characters, characters outside ASCII and links longer than
// kMaxLinkLength are refused.
std::string LinkProblem(std::string_view url);

// A link as a browser opens it: a store app's link (market://..., itms-apps://...) becomes the store's
// web page (the build's store address followed by the same page, or https:// on the same host); any
// other link is returned as it is.
std::string WebAddressOf(std::string_view url);

// Opens links in the device's browser or store app. Each run installs one: the desktop's opener in a
// window, a recording one headless and in tests. The links asked for are kept (the last few hundred, and
// a count of older ones), opened or refused.
class LinkOpener : public EngineService {
  public:
    struct Entry {
        std::string url;
        std::string problem;  // empty: handed to the device
    };

    // The current engine's opener; null when none is installed.
    static LinkOpener* Current();
    // Opens a link through the current engine's opener; a refused link, or one asked for with no opener
    // installed, is logged. True when it was handed to the device.
    static bool OpenLink(const std::string& url);

    bool Open(const std::string& url);
    static constexpr size_t kKept = 256;
    const RecentLog<Entry>& History() const { return history_; }
    // {"links": [{"url", "opened", "problem"?}], "dropped": N}
    std::string Json() const;

  protected:
    // Hands a checked link to the device; false with a reason when the device refuses it.
    virtual bool Launch(const std::string& url, std::string& error) = 0;

  private:
    RecentLog<Entry> history_{kKept};
};

// Headless and in tests: keeps the links and opens nothing.
class RecordingLinkOpener : public LinkOpener {
  protected:
    bool Launch(const std::string&, std::string&) override { return true; }
};

// In a window: SDL's own opener, which starts the desktop's link handler directly, without a shell.
class DesktopLinkOpener : public LinkOpener {
  protected:
    bool Launch(const std::string& url, std::string& error) override;
};

}  // namespace vel
