// The browser's forms of the device services: links open in a new tab as https addresses, the share
// sheet is the browser's own where it has one (else the picture is downloaded and the link copied), the
// clipboard the browser's.

#include <emscripten.h>

#include <map>

#include "platform/core/Log.h"
#include "platform/device/AppInfo.h"
#include "platform/device/DeviceServices.h"
#include "platform/io/FileBytes.h"
#include "platform/io/Files.h"

// The page's functions (src/app/web/velmora-library.js).
extern "C" {
void velmora_open_link(const char* url);
void velmora_share(void* sheet, int id, const char* name, const char* type, const uint8_t* bytes, int size,
                   const char* subject, const char* text, const char* url);
void velmora_sheet_gone(void* sheet);
void velmora_copy_text(const char* text);
}

namespace vel {

namespace {

class WebLinkOpener : public LinkOpener {
  protected:
    bool Launch(const std::string& url, std::string& error) override {
        // With noopener, window.open answers null whether or not the tab opened: nothing to check.
        (void)error;
        velmora_open_link(WebAddressOf(url).c_str());
        return true;
    }
};

class WebShareSheet : public ShareSheet {
  public:
    ~WebShareSheet() override { velmora_sheet_gone(this); }

    void Open(ShareRequest request, ShareCallback callback) override {
        std::vector<uint8_t> bytes;
        std::string name, type;
        if (!request.files.empty()) {
            const auto& f = request.files.front();
            std::string error;
            if (!FileBytes::Read(f.path, bytes, error, Files::kMaxReadBytes)) {
                Log::Error("share: " + error);
                Answer(std::move(callback), ShareResult::NotShared, "");
                return;
            }
            name = std::filesystem::path(f.path).filename().string();
            type = f.contentType;
        }
        const int id = nextId_++;
        waiting_[id] = std::move(callback);
        velmora_share(this, id, name.c_str(), type.c_str(), bytes.data(), static_cast<int>(bytes.size()),
                      request.subject.c_str(), request.text.c_str(), request.url.c_str());
    }

    // `target`: 1 the browser's share, 2 a download, 3 the clipboard; 0 none.
    void Done(int id, int result, int target) {
        auto it = waiting_.find(id);
        if (it == waiting_.end()) return;
        static constexpr const char* kTargets[] = {"", "browser", "download", "clipboard"};
        Answer(std::move(it->second), result == 1 ? ShareResult::Shared : ShareResult::NotShared,
               kTargets[target >= 0 && target <= 3 ? target : 0]);
        waiting_.erase(it);
    }

  private:
    int nextId_ = 1;
    std::map<int, ShareCallback> waiting_;
};

}  // namespace

std::unique_ptr<LinkOpener> MakeDeviceLinkOpener() {
    return std::make_unique<WebLinkOpener>();
}

std::unique_ptr<ShareSheet> MakeDeviceShareSheet() {
    return std::make_unique<WebShareSheet>();
}

namespace {
// The browser's clipboard; it takes the text in the frame of the player's tap, which it counts as her
// gesture.
class WebClipboard : public Clipboard {
  public:
    bool Copy(const std::string& text) override {
        velmora_copy_text(text.c_str());
        return true;
    }
};
}  // namespace

std::unique_ptr<Clipboard> MakeDeviceClipboard() {
    return std::make_unique<WebClipboard>();
}

}  // namespace vel

// The browser's answer to a share, in the page's event loop; the result reaches the game in the next
// frame's platform events.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_share_done(void* sheet, int id, int result, int target) {
    static_cast<vel::WebShareSheet*>(sheet)->Done(id, result, target);
}
