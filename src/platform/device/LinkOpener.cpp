/*
 * Checks links before they reach the device and keeps a record of those asked for. OpenLink finds
 * the current engine's opener, whose Open runs LinkProblem, calls the subclass's Launch only if no
 * problem was found, then logs and records the outcome. The checking helpers answer with the first
 * problem they meet as text, and an empty string means there is none.
 */
#include "platform/device/LinkOpener.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/AppInfo.h"

namespace vel {

namespace {

// Compared by ranges, so the locale has no say, as it could with std::isalpha.
bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHex(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// The characters a URI may hold besides %-escapes (unreserved, gen-delims and sub-delims).
bool IsUriChar(char c) {
    if (IsAlpha(c) || IsDigit(c)) return true;
    return std::string_view("-._~:/?#[]@!$&'()*+,;=").find(c) != std::string_view::npos;
}

// Only `s` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

// A host name: dot-separated labels of letters, digits and dashes, none empty, none starting or
// ending with a dash, the last not all digits.
std::string HostProblem(std::string_view host) {
    if (host.empty()) return "no host";
    // 253 for the host and 63 for each label are the limits of DNS names.
    if (host.size() > 253) return "the host is too long";
    size_t start = 0;
    std::string_view last;
    // The <= gives a trailing dot its turn: in "a.com." start reaches 6, the size, and the empty
    // label found there is refused.
    while (start <= host.size()) {
        size_t dot = host.find('.', start);
        std::string_view label = host.substr(start, dot == std::string_view::npos ? host.npos : dot - start);
        if (label.empty() || label.size() > 63) return "the host has an empty or overlong part";
        if (label.front() == '-' || label.back() == '-') return "a part of the host starts or ends with -";
        for (char c : label) {
            if (!IsAlpha(c) && !IsDigit(c) && c != '-') return "the host holds a character hosts don't have";
        }
        last = label;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    bool numeric = true;
    for (char c : last) numeric = numeric && IsDigit(c);
    if (numeric) return "the host is not a name";
    return {};
}

// Path, query and fragment: URI characters and well-formed %-escapes.
std::string RestProblem(std::string_view rest) {
    for (size_t i = 0; i < rest.size(); ++i) {
        char c = rest[i];
        if (c == '%') {
            // Both digits must lie inside `rest`: "%4" has size 2 and fails as 0 + 2 >= 2, while
            // "%41" goes on to the hex tests.
            if (i + 2 >= rest.size() || !IsHex(rest[i + 1]) || !IsHex(rest[i + 2]))
                return "a % without two hex digits";
            i += 2;
        } else if (!IsUriChar(c)) {
            return std::string("the character '") + c + "' is not allowed in a link";
        }
    }
    return {};
}

// "HOST[:PORT]" followed by a path, query or fragment (or nothing).
std::string AuthorityProblem(std::string_view afterSlashes) {
    // "example.com:8443/a?b" splits into the authority "example.com:8443" and the rest "/a?b",
    // which keeps its delimiter.
    size_t end = afterSlashes.find_first_of("/?#");
    std::string_view authority = afterSlashes.substr(0, end);
    std::string_view rest = end == std::string_view::npos ? std::string_view() : afterSlashes.substr(end);
    // Only the authority is searched, so an @ in the path or query remains allowed.
    if (authority.find('@') != std::string_view::npos) return "a link with a user name";
    std::string_view host = authority;
    // Splits at the first colon; a second one lands in the port and fails the digit test, which
    // also refuses a host such as "[::1]".
    if (size_t colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        std::string_view port = authority.substr(colon + 1);
        // Five digits at most keep the value at 99999 or less, so the sum below cannot overflow.
        if (port.empty() || port.size() > 5) return "a bad port";
        long value = 0;
        for (char c : port) {
            if (!IsDigit(c)) return "a bad port";
            value = value * 10 + (c - '0');
        }
        if (value < 1 || value > 65535) return "a bad port";
    }
    if (std::string why = HostProblem(host); !why.empty()) return why;
    return RestProblem(rest);
}

// A log line's copy of a link: cut, with control characters shown as escapes.
std::string Printable(std::string_view url) {
    std::string out;
    // The length is tested before each addition, so an escape of four characters started at 159
    // can bring the text to 163, before any dots.
    for (size_t i = 0; i < url.size() && out.size() < 160; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (c < 0x20 || c >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (url.size() > 160) out += "...";
    return out;
}

}  // namespace

std::string LinkProblem(std::string_view url) {
    if (url.empty()) return "an empty link";
    if (url.size() > kMaxLinkLength)
        return "a link of " + std::to_string(url.size()) + " characters (at most " +
               std::to_string(kMaxLinkLength) + ")";
    // Plain char may be signed; as unsigned char, bytes from 0x80 up compare as such. Running this
    // first means the later checks see printable ASCII only.
    for (char ch : url) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == ' ') return "a link with a space";
        if (c < 0x20 || c == 0x7F) return "a link with a control character";
        if (c >= 0x80) return "a link with a character outside ASCII";
    }
    // The substr offsets here and below are the lengths of the schemes: 8, 12 and 9.
    if (StartsWithNoCase(url, "https://")) return AuthorityProblem(url.substr(8));
    if (StartsWithNoCase(url, "itms-apps://")) return AuthorityProblem(url.substr(12));
    if (StartsWithNoCase(url, "market://")) {
        std::string_view rest = url.substr(9);
        // Page names match in lower case only and need something after the "?": "details?" alone
        // is refused, while "details?id=x" goes on to RestProblem.
        for (std::string_view page : {"details?", "dev?", "developer?", "search?"}) {
            if (rest.substr(0, page.size()) == page && rest.size() > page.size()) return RestProblem(rest);
        }
        return "a store link to no page of the store";
    }
    return "a link of a kind the game does not open (only https and the stores' app links)";
}

std::string WebAddressOf(std::string_view url) {
    if (StartsWithNoCase(url, "market://")) return AppInfo::StoreAddress() + std::string(url.substr(9));
    if (StartsWithNoCase(url, "itms-apps://")) return "https://" + std::string(url.substr(12));
    return std::string(url);
}

LinkOpener* LinkOpener::Current() {
    return Engine::HasCurrent() ? Engine::Current().FindService<LinkOpener>() : nullptr;
}

bool LinkOpener::OpenLink(const std::string& url) {
    if (LinkOpener* opener = Current()) return opener->Open(url);
    Log::Error("no link opener: " + Printable(url) + " not opened");
    return false;
}

bool LinkOpener::Open(const std::string& url) {
    Entry e{url, LinkProblem(url)};
    if (e.problem.empty()) {
        std::string error;
        if (!Launch(url, error)) e.problem = "the device did not open it: " + error;
    }
    // A link that passed LinkProblem is printable ASCII and is logged as it is; a refused one may
    // hold any bytes and goes through Printable.
    if (e.problem.empty())
        Log::Info("opening " + url);
    else
        Log::Error("link refused (" + e.problem + "): " + Printable(url));
    // Read now, because e is moved into the history before the return.
    const bool opened = e.problem.empty();
    // A refused link is kept cut: it may be long, and it is only looked at.
    if (!opened && e.url.size() > 200) e.url = Printable(e.url);
    history_.Push(std::move(e));
    return opened;
}

std::string LinkOpener::Json() const {
    nlohmann::json links = nlohmann::json::array();
    for (const Entry& e : history_) {
        nlohmann::json j{{"url", e.url}, {"opened", e.problem.empty()}};
        if (!e.problem.empty()) j["problem"] = e.problem;
        links.push_back(std::move(j));
    }
    // A short refused link is kept with its raw bytes, which may not be valid UTF-8. The replace
    // handler substitutes such bytes, where the default one would throw.
    return nlohmann::json{{"links", links}, {"dropped", history_.Dropped()}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool DesktopLinkOpener::Launch(const std::string& url, std::string& error) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

}  // namespace vel
