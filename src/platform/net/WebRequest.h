#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Routine.h"

namespace vel {

// Caps on what a request may receive, enforced while the body arrives.
inline constexpr size_t kMaxDocumentBytes = size_t{64} << 10;
inline constexpr size_t kMaxPictureBytes = size_t{2} << 20;

// One GET request. The game makes it with Get, awaits it in a routine (`co_await WaitForRequest(r)`) or
// gives it a callback, and reads the answer once Done(). Answers arrive in the first step of a frame,
// on the main thread, from the engine's HttpClient.
//
// Addresses are http:// or https:// (redirects too), or content:PATH for a file of the content folder
// (a relative path that stays inside it; a server's redirect can never lead there).
class WebRequest {
  public:
    // Sends a GET through the current engine's client (when there is none, it fails in the next frame).
    static std::shared_ptr<WebRequest> Get(std::string url, size_t maxBytes = kMaxDocumentBytes);
    // Makes one without sending it (HttpClient::Send sends it).
    WebRequest(std::string url, size_t maxBytes) : url_(std::move(url)), maxBytes_(maxBytes) {}

    const std::string& Url() const { return url_; }
    size_t MaxBytes() const { return maxBytes_; }
    bool Done() const { return done_; }
    // Done with a 2xx answer whose body arrived whole.
    bool Success() const { return done_ && error_.empty(); }
    // The body (bytes as they came; text for documents).
    const std::string& Text() const { return body_; }
    // Why it failed (empty on success).
    const std::string& Error() const { return error_; }
    long Status() const { return status_; }

    // Runs in step 1 when the answer arrives, success or not. A request with a callback runs to its end
    // even when nobody else holds it; one without is dropped once only the client holds it.
    std::function<void(WebRequest&)> onDone;

  private:
    friend class HttpClient;
    std::string url_;
    size_t maxBytes_;
    std::string body_;
    std::string error_;
    long status_ = 0;
    bool done_ = false;
};

// A routine's wait for a request's answer: resumes in the update step of the frame it arrived in.
struct WaitForRequest : WaitForAnswer {
    explicit WaitForRequest(std::shared_ptr<WebRequest> request)
        : WaitForAnswer([r = std::move(request)] { return !r || r->Done(); }) {}
};

}  // namespace vel
