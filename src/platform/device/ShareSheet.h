#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/RecentLog.h"

namespace vel {

// How a share ended, as the phone's share sheet reports it.
enum class ShareResult { Unknown, Shared, NotShared };
const char* ShareResultName(ShareResult r);

struct ShareRequest {
    struct File {
        std::string path;
        std::string contentType;  // empty: left to the sheet
    };
    std::vector<File> files;
    std::string subject, text, url;
};

// Called on the main thread, in the platform events of a later frame: the result and the target the
// player chose (empty when none).
using ShareCallback = std::function<void(ShareResult result, const std::string& target)>;

// The device's share sheet. The game opens it through NativeShare; each run installs one: a small panel
// in a window (DesktopShareSheet), a recording one headless and in tests.
class ShareSheet : public EngineService {
  public:
    // The current engine's share sheet; null when none is installed.
    static ShareSheet* Current();

    virtual void Open(ShareRequest request, ShareCallback callback) = 0;

    // Hands the results over to their callbacks.
    void PlatformEvents() override;

  protected:
    void Answer(ShareCallback callback, ShareResult result, std::string target);

  private:
    struct Pending {
        ShareCallback callback;
        ShareResult result;
        std::string target;
    };
    std::deque<Pending> pending_;
};

// Headless: keeps the recent requests (the last kKept, and a count of older ones) and answers each with
// Shared to the target "recording".
class RecordingShareSheet : public ShareSheet {
  public:
    void Open(ShareRequest request, ShareCallback callback) override;
    static constexpr size_t kKept = 256;
    const RecentLog<ShareRequest>& Requests() const { return requests_; }
    // {"shares": [{"files": [{"path", "name", "contentType", "exists"}], "subject", "text", "url"}],
    //  "dropped": N}
    std::string Json() const;

  private:
    RecentLog<ShareRequest> requests_{kKept};
};

// What the game calls, in the shape of a phone's share API: files, subject, text, URL, a result
// callback, then Share().
class NativeShare {
  public:
    NativeShare& AddFile(std::string path, std::string contentType = {});
    NativeShare& SetSubject(std::string subject);
    NativeShare& SetText(std::string text);
    NativeShare& SetUrl(std::string url);
    NativeShare& SetCallback(ShareCallback callback);
    // Opens the current share sheet; with none installed, logs and answers NotShared.
    void Share();

  private:
    ShareRequest request_;
    ShareCallback callback_;
};

}  // namespace vel
