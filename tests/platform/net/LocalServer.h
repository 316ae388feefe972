#pragma once

// A small HTTP server on the loopback address for tests: each path answers with a handler that writes
// raw bytes, so tests can play a well-behaved server and every way one can misbehave (drip, stall,
// endless bodies, redirect loops).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vel::test {

class LocalServer {
  public:
    // One open connection, as a handler sees it.
    class Conn {
      public:
        Conn(int fd, const std::atomic<bool>& stopping) : fd_(fd), stopping_(stopping) {}
        // False once the client has gone or the server stops. A client that stops reading leaves
        // the socket full; waiting for room in small steps lets the server stop all the same.
        bool Send(const std::string& bytes) {
            size_t sent = 0;
            while (sent < bytes.size()) {
                if (stopping_) return false;
                pollfd p{fd_, POLLOUT, 0};
                if (::poll(&p, 1, 10) == 0) continue;
                if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) return false;
                ssize_t n =
                    ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
                if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
                if (n <= 0) return false;
                sent += static_cast<size_t>(n);
            }
            return true;
        }
        // A whole answer with a length.
        bool Answer(int status, const std::string& body, const std::string& headers = "") {
            return Send("HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " +
                        std::to_string(body.size()) + "\r\nConnection: close\r\n" + headers + "\r\n" + body);
        }
        bool Redirect(const std::string& location) {
            return Answer(302, "", "Location: " + location + "\r\n");
        }
        // Waits (in small steps, so the server can stop); false when it stops.
        bool Sleep(double seconds) {
            auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
            while (std::chrono::steady_clock::now() < until) {
                if (stopping_) return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            return !stopping_;
        }

      private:
        int fd_;
        const std::atomic<bool>& stopping_;
    };
    using Handler = std::function<void(Conn&)>;

    LocalServer() {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listen_, 64);
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        accepter_ = std::thread([this] { Accept(); });
    }
    ~LocalServer() {
        stopping_ = true;
        accepter_.join();
        for (auto& t : workers_) t.join();
        ::close(listen_);
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // "http://127.0.0.1:PORT" followed by the path.
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    void On(const std::string& path, Handler handler) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(handler);
    }
    // A path answering 200 with this body.
    void Serve(const std::string& path, const std::string& body) {
        On(path, [body](Conn& c) { c.Answer(200, body); });
    }
    // How many requests reached the path.
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        return hits_[path];
    }

  private:
    void Accept() {
        while (!stopping_) {
            pollfd p{listen_, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) continue;
            int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            workers_.emplace_back([this, fd] {
                Handle(fd);
                ::close(fd);
            });
        }
    }
    void Handle(int fd) {
        std::string request;
        char buf[2048];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536 && !stopping_) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) continue;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return;
            request.append(buf, static_cast<size_t>(n));
        }
        // "GET /path HTTP/1.1"
        size_t a = request.find(' '), b = request.find(' ', a + 1);
        if (a == std::string::npos || b == std::string::npos) return;
        std::string path = request.substr(a + 1, b - a - 1);
        Handler handler;
        {
            std::lock_guard lock(mutex_);
            ++hits_[path];
            auto it = routes_.find(path);
            if (it != routes_.end()) handler = it->second;
        }
        Conn conn(fd, stopping_);
        if (handler)
            handler(conn);
        else
            conn.Answer(404, "not here");
    }

    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread accepter_;
    std::vector<std::thread> workers_;  // only the accepter adds to it; joined after it has ended
    std::mutex mutex_;
    std::map<std::string, Handler> routes_;
    std::map<std::string, int> hits_;
};

}  // namespace vel::test
