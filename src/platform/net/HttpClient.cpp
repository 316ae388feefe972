/*
 * Fetches web addresses with libcurl's multi interface and answers "content:" addresses from a
 * local folder. Send starts a transfer or, for local reads and refusals, queues the answer at
 * once; PlatformEvents then drives curl, gathers results and runs the callbacks. Requests given to
 * a client are therefore marked done only inside PlatformEvents, never during Send. The lists of
 * transfers and answers have no lock, so sending and pumping belong on one thread.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/FileBytes.h"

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
    // `<=` gives a trailing slash its own empty step: for "a/" the second round starts at 2, the
    // path's size, and is refused. For "a/b" the start reaches 4 and the loop ends.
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

struct HttpClient::Multi {
    CURLM* handle = nullptr;
};

// One curl transfer and the request it fills. curl keeps its address for the body, the error text
// and the private pointer, so it is held by unique_ptr and stays put when the list grows. A null
// `easy` means finished. Nothing frees the handle automatically; each path that drops a transfer
// must do so.
struct HttpClient::Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    char errors[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;

    // Keeps what came; past the cap it stops the transfer.
    static size_t Received(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        std::string& body = t->request->body_;
        // The body never exceeds the cap here, so the subtraction cannot wrap. Returning 0 makes
        // curl abort with a write error, and the flag lets Collect name the real reason.
        if (n > t->request->maxBytes_ - body.size()) {
            t->tooLarge = true;
            return 0;
        }
        body.append(data, n);
        return n;
    }
};

HttpClient::HttpClient(HttpSettings settings, std::filesystem::path contentDir)
    : settings_(settings), contentDir_(std::move(contentDir)), multi_(std::make_unique<Multi>()) {
    // curl's global setup is shared by the process, so it runs once however many clients are made.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_->handle = curl_multi_init();
}

HttpClient::~HttpClient() {
    // Easy handles leave the multi handle before either is cleaned up, as libcurl requires.
    // Unfinished requests are not marked done and their callbacks do not run.
    for (auto& t : transfers_) {
        curl_multi_remove_handle(multi_->handle, t->easy);
        curl_easy_cleanup(t->easy);
    }
    if (multi_->handle) curl_multi_cleanup(multi_->handle);
}

HttpClient* HttpClient::Current() {
    return Engine::HasCurrent() ? Engine::Current().FindService<HttpClient>() : nullptr;
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, size_t maxBytes) {
    auto request = std::make_shared<WebRequest>(std::move(url), maxBytes);
    // Even a refused request is answered in a later PlatformEvents, which leaves the caller time
    // to set onDone on the returned object. Without a client it comes back already done.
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
    // Only this copy is rewritten; the request keeps the address it was made with, which the log
    // shows. The first matching prefix wins: prefix "x/" with base "content:y/" turns "x/a.txt"
    // into "content:y/a.txt", which is then read locally.
    std::string url = request->url_;
    for (const auto& [prefix, base] : serveFrom_)
        if (StartsWith(url, prefix)) {
            url = base + url.substr(prefix.size());
            break;
        }
    if (StartsWith(url, kContentScheme)) return ReadContent(request, url.substr(std::strlen(kContentScheme)));
    if (!WebAddress(url)) return Fail(request, "only http and https addresses are fetched");

    auto t = std::make_unique<Transfer>();
    // `request` is empty after the move, so later lines go through `t->request`.
    t->request = std::move(request);
    CURL* e = t->easy = curl_easy_init();
    if (!e) return Fail(t->request, "could not start a transfer");
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // WebAddress sees only the first address; this holds redirects to the same two schemes.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, settings_.maxRedirects);
    // curl takes milliseconds as a long, and its variadic setter does not convert, hence the cast.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings_.connectSeconds * 1000));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(settings_.totalSeconds * 1000));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals, which would affect the whole process.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Velmora");
    // A declared length above the cap is refused before the body comes; the rest is counted as it comes.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->request->maxBytes_));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Received);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errors);
    // Leads from a finished handle back to its Transfer in Collect.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(multi_->handle, e) != CURLM_OK) {
        curl_easy_cleanup(e);
        return Fail(t->request, "could not start a transfer");
    }
    // Nothing is sent yet; the next PlatformEvents starts the work.
    transfers_.push_back(std::move(t));
}

// Only queues the failure; Finish later logs it, marks it done and calls back.
void HttpClient::Fail(const std::shared_ptr<WebRequest>& request, std::string error) {
    request->error_ = std::move(error);
    answered_.push_back(request);
}

void HttpClient::ReadContent(const std::shared_ptr<WebRequest>& request, const std::string& path) {
    if (!PlainContentPath(path)) return Fail(request, "not a path inside the content folder");
    std::error_code ec;
    // Both paths are resolved through links and compared step by step, so a link leading out of
    // the folder does not match, nor does "data2" count as inside "data". The weak form accepts a
    // file that does not exist, which then fails in the read.
    const auto root = std::filesystem::weakly_canonical(contentDir_, ec);
    const auto file = std::filesystem::weakly_canonical(contentDir_ / path, ec);
    auto [r, f] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (ec || r != root.end()) return Fail(request, "not a path inside the content folder");
    std::vector<uint8_t> bytes;
    std::string error;
    if (!FileBytes::Read(file, bytes, error, request->maxBytes_)) return Fail(request, error);
    request->body_.assign(bytes.begin(), bytes.end());
    // Same status as a successful web answer, so callers need not tell the two apart.
    request->status_ = 200;
    answered_.push_back(request);
}

// Includes answers that are ready but not yet handed back by PlatformEvents.
size_t HttpClient::InFlight() const {
    return transfers_.size() + answered_.size();
}

void HttpClient::Finish(WebRequest& request) {
    // Set before the callback, which may look at it.
    request.done_ = true;
    if (!request.error_.empty()) Log::Error("web request " + Shown(request.url_) + ": " + request.error_);
    if (request.onDone) {
        // Moved out first, so it runs once and stays alive even if it assigns a new onDone.
        auto callback = std::move(request.onDone);
        callback(request);
    }
}

void HttpClient::Collect() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_->handle, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        WebRequest& r = *t->request;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status_);
        // Copied now because removing the handle below invalidates `msg`.
        const CURLcode code = msg->data.result;
        // Tested first, since stopping in Received also shows up as a curl error. The other cases
        // run from transfer failure to a status outside 200 to 299, such as 404.
        if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.error_ = "the answer is larger than " + std::to_string(r.maxBytes_) + " bytes";
        } else if (code != CURLE_OK) {
            r.error_ = t->errors[0] ? t->errors : curl_easy_strerror(code);
        } else if (r.status_ < 200 || r.status_ > 299) {
            r.error_ = "the server answered " + std::to_string(r.status_);
        }
        // A partial body or an error page is not passed on as content.
        if (!r.error_.empty()) r.body_.clear();
        curl_multi_remove_handle(multi_->handle, t->easy);
        curl_easy_cleanup(t->easy);
        t->easy = nullptr;
    }
}

void HttpClient::PlatformEvents() {
    // Requests nobody waits for any more (their routine ended with its object) are dropped.
    std::erase_if(transfers_, [this](const std::unique_ptr<Transfer>& t) {
        // A count of 1 means only the transfer still holds the request. One with a callback goes
        // on, since someone still expects the answer.
        if (!t->easy || t->request.use_count() > 1 || t->request->onDone) return false;
        curl_multi_remove_handle(multi_->handle, t->easy);
        curl_easy_cleanup(t->easy);
        return true;
    });
    int running = 0;
    curl_multi_perform(multi_->handle, &running);
    // With `settle` set, this blocks until every transfer has ended, waiting up to 100 ms at a
    // time; otherwise one non-blocking step is made per call.
    while (settings_.settle && running > 0) {
        curl_multi_poll(multi_->handle, nullptr, 0, 100, nullptr);
        curl_multi_perform(multi_->handle, &running);
    }
    Collect();

    // Hand back what finished; callbacks may send new requests, which wait for a later frame.
    std::vector<std::shared_ptr<WebRequest>> finished = std::move(answered_);
    answered_.clear();
    // Finished transfers leave the list before any callback runs, because a callback that calls
    // Send changes both lists.
    for (auto& t : transfers_)
        if (!t->easy) finished.push_back(t->request);
    std::erase_if(transfers_, [](const std::unique_ptr<Transfer>& t) { return !t->easy; });
    for (auto& r : finished) Finish(*r);
}

}  // namespace vel
