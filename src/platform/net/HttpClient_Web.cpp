// The web build's transfers: the browser's fetch, with the desktop's limits where a page can set them:
// a total timeout, a cap on the body checked as it streams in, http and https only (the browser follows
// redirects itself, to http and https only, up to its own limit of 20). Answers arrive in the page's
// event loop between frames and are handed back in the next frame's platform events.

#include <emscripten.h>

#include <map>

#include "platform/net/HttpTransport.h"

// The page's functions (src/app/web/velmora-library.js).
extern "C" {
void velmora_fetch(void* owner, int id, const char* address, double maxBytes, int timeoutMs);
void velmora_fetch_drop(void* owner, int id);
}

namespace vel {

namespace {

enum FetchEnd { kFetched = 0, kTooLarge = 1, kTimedOut = 2, kNetworkError = 3 };

struct Transfer {
    std::shared_ptr<WebRequest> request;
    bool ended = false;
    long status = 0;
    std::string body, error;
};

}  // namespace

struct HttpClient::Transport::State {
    int nextId = 1;
    std::map<int, Transfer> transfers;
};

HttpClient::Transport::Transport() : state_(std::make_unique<State>()) {}

HttpClient::Transport::~Transport() {
    for (auto& [id, t] : state_->transfers)
        if (!t.ended) velmora_fetch_drop(state_.get(), id);
}

std::string HttpClient::Transport::Start(const std::shared_ptr<WebRequest>& request, const std::string& url,
                                         const HttpSettings& settings) {
    const int id = state_->nextId++;
    state_->transfers[id].request = request;
    velmora_fetch(state_.get(), id, url.c_str(), static_cast<double>(request->MaxBytes()),
                  static_cast<int>(settings.totalSeconds * 1000));
    return {};
}

void HttpClient::Transport::Poll(double, std::vector<std::shared_ptr<WebRequest>>& finished) {
    auto& all = state_->transfers;
    for (auto it = all.begin(); it != all.end();) {
        Transfer& t = it->second;
        if (t.ended) {
            HttpClient::Complete(*t.request, t.status, std::move(t.body), std::move(t.error));
            finished.push_back(t.request);
            it = all.erase(it);
        } else if (t.request.use_count() == 1 && !t.request->onDone) {
            velmora_fetch_drop(state_.get(), it->first);
            it = all.erase(it);
        } else {
            ++it;
        }
    }
}

size_t HttpClient::Transport::InFlight() const {
    return state_->transfers.size();
}

}  // namespace vel

// Called by the page when a fetch ends; the request is handed back in the next frame's Poll.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_fetch_done(void* owner, int id, int status, const uint8_t* bytes,
                                                        int size, int end) {
    using namespace vel;
    auto* state = static_cast<HttpClient::Transport::State*>(owner);
    auto it = state->transfers.find(id);
    if (it == state->transfers.end()) return;
    Transfer& t = it->second;
    t.ended = true;
    t.status = status;
    switch (end) {
        case kFetched:
            t.body.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
            break;
        case kTooLarge:
            t.error = "the answer is larger than " + std::to_string(t.request->MaxBytes()) + " bytes";
            break;
        case kTimedOut:
            t.error = "no answer within the time allowed";
            break;
        default:
            t.error = "the server could not be reached";
            break;
    }
}
