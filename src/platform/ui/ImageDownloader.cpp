/*
 * Fetches a PNG over HTTP and puts it into an image control as a sprite. Start builds the request
 * and its completion callback, which decodes the body, makes the sprite and then calls done.
 * Decode reads the declared size first, so a picture beyond the world's remaining budget is
 * refused before its pixels are unpacked.
 */
#include "platform/ui/ImageDownloader.h"

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/io/Png.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/UiImage.h"

namespace vel {

namespace {

// What the run's downloaded pictures have taken so far.
struct DownloadedPictures : WorldPart {
    size_t charged = 0;
};

// The size a PNG declares in its header, read before anything is decoded.
bool DeclaredSize(const std::string& body, uint32_t& w, uint32_t& h) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (body.size() < 24 || body.compare(0, 8, reinterpret_cast<const char*>(kSignature), 8) != 0 ||
        body.compare(12, 4, "IHDR") != 0)
        return false;
    auto word = [&](size_t at) {
        const auto* p = reinterpret_cast<const unsigned char*>(body.data() + at);
        // Big-endian: the bytes 00 00 04 00 give 1024. Each is widened to uint32_t first, since
        // shifting a promoted int by 24 could reach its sign bit.
        return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
    };
    w = word(16);
    h = word(20);
    return true;
}

}  // namespace

bool ImageDownloader::Decode(const std::string& body, Image& out, std::string& error) {
    uint32_t w = 0, h = 0;
    if (!DeclaredSize(body, w, h)) {
        error = "not a PNG picture";
        return false;
    }
    auto& part = World::Current().Part<DownloadedPictures>();
    // Four bytes per pixel in 64-bit arithmetic: 1024 x 1024 counts as 4 MiB.
    const unsigned long long bytes = 4ull * w * h;
    // The loader's own limits refuse pictures too large for any budget; this one is shared by the run.
    if (w <= static_cast<uint32_t>(Png::kMaxSide) && h <= static_cast<uint32_t>(Png::kMaxSide) &&
        bytes > kBudgetBytes - part.charged) {
        error = "downloaded pictures would take more than " + std::to_string(kBudgetBytes >> 20) + " MiB";
        return false;
    }
    if (!Png::Decode(reinterpret_cast<const uint8_t*>(body.data()), body.size(), out, error)) return false;
    // Charged only after a successful decode, so a broken picture costs nothing; nothing here
    // lowers the total when a picture is released.
    part.charged += out.rgba.size();
    return true;
}

std::shared_ptr<WebRequest> ImageDownloader::Start(const std::string& url, UiImage* target,
                                                   std::function<void()> done) {
    auto request = std::make_shared<WebRequest>(url, kMaxPictureBytes);
    request->onDone = [image = Ref<UiImage>(target), done = std::move(done)](WebRequest& r) {
        if (!r.Success()) return;  // the client has logged why
        Image pixels;
        std::string error;
        if (!Decode(r.Text(), pixels, error)) {
            Log::Error("picture " + r.Url().substr(0, 200) + ": " + error);
            return;
        }
        // The Ref reads as null when the control has gone; then no sprite is made and done does
        // not run.
        if (image == nullptr) return;
        auto sprite = Sprite::FromWholeImage(std::move(pixels));
        sprite->name = r.Url().substr(0, 200);
        image->sprite = std::move(sprite);
        if (done) done();
    };
    if (HttpClient* client = HttpClient::Current()) {
        client->Send(request);
    } else {
        // The request is still returned, but it was not sent, so done is not called from here.
        Log::Error("picture " + url.substr(0, 200) + ": no web client in this run");
    }
    return request;
}

}  // namespace vel
