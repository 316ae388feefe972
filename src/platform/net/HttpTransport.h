#pragma once

// Private to net/: the transfers behind HttpClient, one form per platform (libcurl on the desktop, the
// browser's fetch on the web).

#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"

namespace vel {

class HttpClient::Transport {
  public:
    Transport();
    ~Transport();
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    // Starts a GET of a checked http or https address (the request's own address or the one it is
    // served from); the reason when it cannot start, else empty.
    std::string Start(const std::shared_ptr<WebRequest>& request, const std::string& url,
                      const HttpSettings& settings);
    // Drops transfers nobody waits for any more (their routine ended with its object), advances the
    // rest, and appends the requests that ended to `finished`, each completed. With `settleSeconds`
    // above 0, waits for every transfer in flight first, each within its timeouts, and never longer
    // than that in all, so a transfer whose timeout somehow does not fire cannot hold the frame forever.
    void Poll(double settleSeconds, std::vector<std::shared_ptr<WebRequest>>& finished);
    size_t InFlight() const;

    struct State;  // the platform's own

  private:
    std::unique_ptr<State> state_;
};

}  // namespace vel
