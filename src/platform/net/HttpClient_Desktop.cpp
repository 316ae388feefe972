// The desktop's transfers: libcurl's multi interface, advanced once per frame.

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <mutex>

#include "platform/net/HttpTransport.h"

namespace vel {

namespace {

// One curl transfer and what it has gathered so far. libcurl holds raw pointers to this object and
// its error buffer, so it lives behind a unique_ptr, where growth of the list does not move it,
// and must outlast its easy handle.
struct Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    char errors[CURL_ERROR_SIZE] = {};
    std::string body;
    bool tooLarge = false;
    bool ended = false;

    // Keeps what came; past the cap it stops the transfer.
    static size_t Received(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        // The body never passes the cap, so the subtraction cannot wrap. With a cap of 65536 and
        // 60000 bytes held, 5536 more fit; a chunk of 6000 is refused whole. Returning less than n
        // makes curl abort, and tooLarge tells Poll why.
        if (n > t->request->MaxBytes() - t->body.size()) {
            t->tooLarge = true;
            return 0;
        }
        t->body.append(data, n);
        return n;
    }
};

}  // namespace

struct HttpClient::Transport::State {
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;

    // The handle leaves the multi handle before it is freed, as libcurl requires; the null tells
    // the destructor that nothing is left to release.
    void Remove(Transfer& t) {
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
};

HttpClient::Transport::Transport() : state_(std::make_unique<State>()) {
    static std::once_flag once;
    // The global set-up belongs to the process, so it runs once however many transports are made.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    state_->multi = curl_multi_init();
}

HttpClient::Transport::~Transport() {
    // Easy handles go first, the multi handle that drove them last.
    for (auto& t : state_->transfers)
        if (t->easy) state_->Remove(*t);
    if (state_->multi) curl_multi_cleanup(state_->multi);
}

std::string HttpClient::Transport::Start(const std::shared_ptr<WebRequest>& request, const std::string& url,
                                         const HttpSettings& settings) {
    auto t = std::make_unique<Transfer>();
    t->request = request;
    CURL* e = t->easy = curl_easy_init();
    if (!e) return "could not start a transfer";
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, settings.maxRedirects);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.connectSeconds * 1000));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.totalSeconds * 1000));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Velmora");
    // A declared length above the cap is refused before the body comes; the rest is counted as it comes.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request->MaxBytes()));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Received);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errors);
    // Lets Poll find the Transfer again from the bare handle in curl's message.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    // Adding only queues the transfer; Poll does the work. On failure the handle is freed here,
    // since the Transfer never reaches the list.
    if (curl_multi_add_handle(state_->multi, e) != CURLM_OK) {
        curl_easy_cleanup(e);
        return "could not start a transfer";
    }
    state_->transfers.push_back(std::move(t));
    return {};
}

void HttpClient::Transport::Poll(double settleSeconds, std::vector<std::shared_ptr<WebRequest>>& finished) {
    State& s = *state_;
    std::erase_if(s.transfers, [&s](const std::unique_ptr<Transfer>& t) {
        // A count of 1 means only this Transfer still holds the request; without a callback nobody
        // could see the answer, so it is cancelled.
        if (t->request.use_count() > 1 || t->request->onDone) return false;
        s.Remove(*t);
        return true;
    });
    int running = 0;
    curl_multi_perform(s.multi, &running);
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(settleSeconds);
    while (settleSeconds > 0 && running > 0 && std::chrono::steady_clock::now() < until) {
        // Wakes on network activity or after 100 ms at the latest, so the deadline is checked
        // again even when nothing arrives.
        curl_multi_poll(s.multi, nullptr, 0, 100, nullptr);
        curl_multi_perform(s.multi, &running);
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        long status = 0;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
        const CURLcode code = msg->data.result;
        std::string error;
        // Tested first because a transfer stopped by Received ends with curl's general write
        // error, which would hide the real reason.
        if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            error = "the answer is larger than " + std::to_string(t->request->MaxBytes()) + " bytes";
        else if (code != CURLE_OK)
            error = t->errors[0] ? t->errors : curl_easy_strerror(code);
        HttpClient::Complete(*t->request, status, std::move(t->body), std::move(error));
        // Comes after the last use of msg, which is no longer valid once its handle is removed.
        s.Remove(*t);
        t->ended = true;
    }
    // Walking the list hands requests over in the order they were started, not the order in which
    // they ended. The Transfer is erased only after the request is copied out.
    for (auto& t : s.transfers)
        if (t->ended) finished.push_back(t->request);
    std::erase_if(s.transfers, [](const std::unique_ptr<Transfer>& t) { return t->ended; });
}

size_t HttpClient::Transport::InFlight() const {
    return state_->transfers.size();
}

}  // namespace vel
