/*
 * Turns two text documents, a period in seconds and a list of apps, into checked values. Parse
 * cuts the list at line feeds, takes each line's fields with PackageOf and CategoryOf, and sends
 * the line through a chain of tests in which the first failure decides the reason. Both parsers
 * share ReadNumber for their digits. ParsePeriod hands its reason back to the caller, while Parse
 * logs its totals at the end; nothing is kept between calls.
 */
#include "game/promo/PromoFeed.h"

#include <charconv>
#include <set>

#include "platform/core/Log.h"

namespace vel::game::PromoFeed {

namespace {

std::string_view PackageOf(std::string_view line) {
    return line.substr(0, line.find('_'));
}

// "com.maker.app_3_x" gives "3"; a line without "_" gives an empty view, which ReadNumber then
// refuses.
std::string_view CategoryOf(std::string_view line) {
    const size_t first = line.find('_');
    if (first == std::string_view::npos) return {};
    std::string_view rest = line.substr(first + 1);
    return rest.substr(0, rest.find('_'));
}

bool Space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool PackageChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.';
}
// Lines are quoted cut in the log, their control characters shown as "?".
std::string Quoted(std::string_view line) {
    std::string s(line.substr(0, 60));
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return "\"" + s + (line.size() > 60 ? "...\"" : "\"");
}

}  // namespace

bool ReadNumber(std::string_view text, int& out) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    // The result needs no check: only digits are left, and nine of them reach 999999999 at most,
    // which fits an int.
    std::from_chars(text.data(), text.data() + text.size(), out);
    return true;
}

bool ParsePeriod(std::string_view body, int& seconds, std::string& why) {
    while (!body.empty() && Space(body.front())) body.remove_prefix(1);
    while (!body.empty() && Space(body.back())) body.remove_suffix(1);
    int n = 0;
    if (!ReadNumber(body, n)) {
        why = "not a whole number of seconds: " + Quoted(body);
        return false;
    }
    if (n < 1) {
        why = "a period of " + std::to_string(n) + " seconds; it must be at least 1";
        return false;
    }
    // Written only on success, so a refused text leaves the caller's period as it was.
    seconds = n;
    return true;
}

std::vector<App> Parse(std::string_view body) {
    std::vector<App> lines;
    // std::less<> lets a string_view be looked up without building a string first.
    std::set<std::string, std::less<>> packages;
    size_t skipped = 0, beyond = 0;
    std::string first;  // the first line left out, and why
    auto skip = [&](std::string_view line, const char* why) {
        if (skipped++ == 0) first = Quoted(line) + " (" + why + ")";
    };
    size_t start = 0;
    while (start <= body.size()) {
        size_t end = body.find('\n', start);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view line = body.substr(start, end - start);
        start = end + 1;
        // "a\n" ends here after one app line, and an empty body ends at once, so neither is logged
        // as an empty line.
        if (end == body.size() && line.empty()) break;  // a line feed after the last line
        const std::string_view package = PackageOf(line);
        int category = 0;
        bool plain = true;
        for (char c : line) plain = plain && (PackageChar(c) || c == '_');
        if (line.empty()) {
            skip(line, "an empty line");
        } else if (package.empty() || !plain) {
            skip(line, "only letters, digits, dots and \"_\" may name an app");
        } else if (package.find('.') == std::string_view::npos) {
            // Its counter would be a key of the game's own ("TotalCash"), zeroed when a cycle ends.
            skip(line, "a package name has a dot, as in com.maker.app");
        } else if (!ReadNumber(CategoryOf(line), category)) {
            skip(line, "no category number");
        } else if (packages.count(package)) {
            skip(line, "the package is listed already");
        } else if (lines.size() >= kMaxApps) {
            ++beyond;
        } else {
            // The views point into `body`; the copies let the result outlive it.
            lines.push_back({std::string(line), std::string(package), category});
            packages.emplace(package);
        }
    }
    if (skipped)
        Log::Error("cross promotion: " + std::to_string(skipped) +
                   " line(s) of the list left out, the first " + first);
    if (beyond)
        Log::Error("cross promotion: the list names more than " + std::to_string(kMaxApps) + " apps; " +
                   std::to_string(beyond) + " left out");
    return lines;
}

}  // namespace vel::game::PromoFeed
