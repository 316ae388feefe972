/*
 * Routes each web request to a network transfer or to a file of the content folder, and hands the
 * answers back once per frame. Send picks the route. Whatever is settled without a transfer,
 * failures included, waits in answered_ until PlatformEvents, which adds the transfers that ended
 * and passes each request through Finish. So a callback runs in that step and not inside Send; a
 * request made while there is no client is marked done at once instead.
 */
#include "platform/net/HttpClient.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/FileBytes.h"
#include "platform/net/HttpTransport.h"

namespace vel {

namespace {

constexpr const char* kContentScheme = "content:";

bool StartsWith(const std::string& s, std::string_view prefix) {
    return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin());
}

// Addresses are logged cut, so a hostile one cannot flood the log.
std::string Shown(const std::string& url) {
    return url.size() <= 200 ? url : url.substr(0, 200) + "...";
}

bool WebAddress(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    return StartsWith(head, "http://") || StartsWith(head, "https://");
}

// A content path is relative, made of plain names (no "." or ".." steps, no empty steps, no backslash).
bool PlainContentPath(std::string_view path) {
    if (path.empty() || path.size() > 1024 || path.front() == '/') return false;
    size_t start = 0;
    // The bound includes the size so that a trailing slash is refused: "a/" gives a second turn at
    // start 2 with an empty step. For "a/b" start ends at 4, past the size of 3, and the loop
    // stops.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view step = path.substr(start, end - start);
        if (step.empty() || step == "." || step == "..") return false;
        for (unsigned char c : step)
            if (c < 0x20 || c == 0x7f || c == '\\') return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

HttpClient::HttpClient(HttpSettings settings, std::filesystem::path contentDir)
    : settings_(settings), contentDir_(std::move(contentDir)), transport_(std::make_unique<Transport>()) {}

HttpClient::~HttpClient() = default;

HttpClient* HttpClient::Current() {
    return Engine::HasCurrent() ? Engine::Current().FindService<HttpClient>() : nullptr;
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, size_t maxBytes) {
    auto request = std::make_shared<WebRequest>(std::move(url), maxBytes);
    if (HttpClient* client = HttpClient::Current()) {
        client->Send(request);
    } else {
        // Nobody will answer: it reads as failed at once, as a request to a dead server would later.
        request->error_ = "no web client in this run";
        request->done_ = true;
        Log::Error("web request " + Shown(request->url_) + ": " + request->error_);
    }
    return request;
}

void HttpClient::ServeFrom(std::string prefix, std::string base) {
    serveFrom_.emplace_back(std::move(prefix), std::move(base));
}

void HttpClient::Send(std::shared_ptr<WebRequest> request) {
    std::string url = request->url_;
    // The first matching prefix wins, in the order they were added. Only the local copy is
    // rewritten, so the request and its log lines keep the address the game asked for, and the new
    // address goes through the same scheme checks below.
    for (const auto& [prefix, base] : serveFrom_)
        if (StartsWith(url, prefix)) {
            url = base + url.substr(prefix.size());
            break;
        }
    if (StartsWith(url, kContentScheme)) return ReadContent(request, url.substr(std::strlen(kContentScheme)));
    if (!WebAddress(url)) return Fail(request, "only http and https addresses are fetched");

    std::string error = transport_->Start(request, url, settings_);
    if (!error.empty()) Fail(request, std::move(error));
}

// Leaves done_ unset: the request reads as pending until Finish handles it in PlatformEvents.
void HttpClient::Fail(const std::shared_ptr<WebRequest>& request, std::string error) {
    request->error_ = std::move(error);
    answered_.push_back(request);
}

void HttpClient::ReadContent(const std::shared_ptr<WebRequest>& request, const std::string& path) {
    if (!PlainContentPath(path)) return Fail(request, "not a path inside the content folder");
    std::error_code ec;
    // Resolving both paths follows symbolic links, so a link inside the folder that leads out of
    // it is caught, which the check of names alone cannot do.
    const auto root = std::filesystem::weakly_canonical(contentDir_, ec);
    const auto file = std::filesystem::weakly_canonical(contentDir_ / path, ec);
    // Compares whole path steps, not characters: a root ending in "content" does not match a
    // sibling folder "content2".
    auto [r, f] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (ec || r != root.end()) return Fail(request, "not a path inside the content folder");
    std::vector<uint8_t> bytes;
    std::string error;
    if (!FileBytes::Read(file, bytes, error, request->maxBytes_)) return Fail(request, error);
    request->body_.assign(bytes.begin(), bytes.end());
    request->status_ = 200;
    answered_.push_back(request);
}

size_t HttpClient::InFlight() const {
    return transport_->InFlight() + answered_.size();
}

// A transport error takes precedence over the status, and a failed request keeps no body: a 404
// with a page gives "the server answered 404" and empty text.
void HttpClient::Complete(WebRequest& r, long status, std::string body, std::string error) {
    r.status_ = status;
    if (error.empty() && (status < 200 || status > 299))
        error = "the server answered " + std::to_string(status);
    r.error_ = std::move(error);
    r.body_ = r.error_.empty() ? std::move(body) : std::string();
}

void HttpClient::Finish(WebRequest& request) {
    request.done_ = true;
    if (!request.error_.empty()) Log::Error("web request " + Shown(request.url_) + ": " + request.error_);
    if (request.onDone) {
        // Moved out before the call, so a callback that holds its own request does not keep it
        // alive in a cycle. done_ is already set, so the callback can read the answer.
        auto callback = std::move(request.onDone);
        callback(request);
    }
}

void HttpClient::PlatformEvents() {
    // Hand back what finished; callbacks may send new requests, which wait for a later frame.
    std::vector<std::shared_ptr<WebRequest>> finished = std::move(answered_);
    answered_.clear();
    // Settling waits for the transfers' own timeouts, with a second to spare.
    const double settle = settings_.settle ? settings_.connectSeconds + settings_.totalSeconds + 1 : 0.0;
    transport_->Poll(settle, finished);
    for (auto& r : finished) Finish(*r);
}

}  // namespace vel
