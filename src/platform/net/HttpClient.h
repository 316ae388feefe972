#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/net/WebRequest.h"

namespace vel {

struct HttpSettings {
    double connectSeconds = 10;
    double totalSeconds = 30;  // the whole request, redirects and a slow body included
    long maxRedirects = 3;
    // Each frame's first step waits for the transfers in flight (at most their timeouts), so that a
    // scripted headless run sees the same frames whatever the network's speed. Off in a window, where
    // transfers run beside the frames.
    bool settle = false;
};

// The engine's web client, driven once per frame in the platform-events step, where finished requests
// are handed back. Its transport is libcurl's multi interface on the desktop (HttpClient_Desktop.cpp)
// and the browser's fetch in the web build (HttpClient_Web.cpp). Every transfer has a connect and a total
// timeout, follows at most maxRedirects redirects, speaks only http and https (redirects too), verifies TLS
// peers and host names, and stops as soon as the body passes the request's cap. content: addresses are read
// from the content folder and answered in the next frame, like any other.
class HttpClient : public EngineService {
  public:
    HttpClient(HttpSettings settings, std::filesystem::path contentDir);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The current engine's client, or null.
    static HttpClient* Current();

    void Send(std::shared_ptr<WebRequest> request);
    // Addresses the game asks for that start with `prefix` (content:promo/) are fetched from `base`
    // followed by the rest instead: a run pointed at another server.
    void ServeFrom(std::string prefix, std::string base);

    size_t InFlight() const;
    void PlatformEvents() override;

    // The transfers of one platform: started with a checked http(s) address; Poll drops transfers
    // nobody waits for any more and moves the requests that ended (body, status and error set) to
    // `finished`.
    class Transport;

  private:
    // How a transfer ended: the status and the body, or why it failed.
    static void Complete(WebRequest& request, long status, std::string body, std::string error);
    void Fail(const std::shared_ptr<WebRequest>& request, std::string error);
    void ReadContent(const std::shared_ptr<WebRequest>& request, const std::string& path);
    void Finish(WebRequest& request);

    HttpSettings settings_;
    std::filesystem::path contentDir_;
    std::vector<std::pair<std::string, std::string>> serveFrom_;
    std::unique_ptr<Transport> transport_;
    std::vector<std::shared_ptr<WebRequest>> answered_;  // answered without a transfer, handed back next
};

}  // namespace vel
