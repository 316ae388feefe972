#include "platform/headless/Script.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace vel {
namespace {

bool ParseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0' && out >= lo && out <= hi;
}

bool ParsePoint(const std::string& s, float& x, float& y) {
    auto comma = s.find(',');
    if (comma == std::string::npos) return false;
    double a, b;
    if (!ParseNumber(s.substr(0, comma), a) || !ParseNumber(s.substr(comma + 1), b)) return false;
    x = static_cast<float>(a);
    y = static_cast<float>(b);
    return true;
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Splits off the first word; `rest` keeps the remainder with its inner spaces.
std::string Word(std::string& rest) {
    rest = Trim(rest);
    size_t sp = rest.find_first_of(" \t");
    std::string w = rest.substr(0, sp);
    rest = sp == std::string::npos ? "" : Trim(rest.substr(sp + 1));
    return w;
}

}  // namespace

bool ParseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    using K = ScriptCommand::Kind;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    out.clear();
    while (std::getline(in, raw)) {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        std::string rest = line;
        std::string verb = Word(rest);
        ScriptCommand c{K::Wait, lineNo, line};
        auto fail = [&](const std::string& why) {
            error = "script:" + std::to_string(lineNo) + ": " + why + ": " + line;
            return false;
        };
        auto noArgs = [&] { return rest.empty(); };
        if (verb == "wait") {
            c.kind = K::Wait;
            if (!ParseNumber(rest, c.number) || c.number < 0) return fail("wait takes seconds (0 or more)");
        } else if (verb == "frames") {
            long long n;
            if (!ParseInt(rest, 0, 10'000'000, n)) return fail("frames takes a whole number");
            c.kind = K::Frames;
            c.number = static_cast<double>(n);
        } else if (verb == "tap") {
            c.kind = K::Tap;
            c.path = rest;
            if (c.path.empty()) return fail("tap takes an object path");
        } else if (verb == "press") {
            if (rest.empty()) return fail("press takes an object path or X,Y");
            if (ParsePoint(rest, c.x, c.y))
                c.kind = K::PressPoint;
            else {
                c.kind = K::PressPath;
                c.path = rest;
            }
        } else if (verb == "move") {
            c.kind = K::Move;
            if (!ParsePoint(rest, c.x, c.y)) return fail("move takes X,Y");
        } else if (verb == "release") {
            c.kind = K::Release;
            if (!noArgs()) return fail("release takes nothing");
        } else if (verb == "type") {
            c.kind = K::Type;
            c.value = rest;
        } else if (verb == "pause" || verb == "resume") {
            c.kind = verb == "pause" ? K::Pause : K::Resume;
            if (!noArgs()) return fail(verb + " takes nothing");
        } else if (verb == "scene") {
            c.kind = K::Scene;
            c.path = rest;
            if (c.path.empty()) return fail("scene takes a scene name");
        } else if (verb == "prefs-set-int") {
            c.kind = K::PrefsSetInt;
            c.path = Word(rest);
            long long n;
            if (c.path.empty() || !ParseInt(rest, INT32_MIN, INT32_MAX, n))
                return fail("prefs-set-int takes a key and a 32-bit integer");
            c.number = static_cast<double>(n);
        } else if (verb == "prefs-set-string") {
            c.kind = K::PrefsSetString;
            c.path = Word(rest);
            c.value = rest;
            if (c.path.empty()) return fail("prefs-set-string takes a key and a text");
        } else if (verb == "screenshot") {
            c.kind = K::Screenshot;
            c.path = rest;
            if (c.path.empty()) return fail("screenshot takes a file name");
        } else if (verb == "print") {
            std::string what = Word(rest);
            if (what == "prefs" && rest.empty())
                c.kind = K::PrintPrefs;
            else if (what == "scene" && rest.empty())
                c.kind = K::PrintScene;
            else if (what == "audio" && rest.empty())
                c.kind = K::PrintAudio;
            else if (what == "object" && !rest.empty()) {
                c.kind = K::PrintObject;
                c.path = rest;
            } else {
                return fail("print takes prefs, scene, audio or object PATH");
            }
        } else if (verb == "expect") {
            std::string what = Word(rest);
            if (what == "scene") {
                c.kind = K::ExpectScene;
                c.path = rest;
                if (c.path.empty()) return fail("expect scene takes a scene name");
            } else if (what == "pref") {
                c.kind = K::ExpectPref;
                c.path = Word(rest);
                c.value = rest;
                if (c.path.empty()) return fail("expect pref takes a key and a value");
            } else if (what == "active") {
                c.kind = K::ExpectActive;
                c.path = Word(rest);
                if (rest != "true" && rest != "false")
                    return fail("expect active takes a path and true or false");
                c.flag = rest == "true";
            } else if (what == "text") {
                c.kind = K::ExpectText;
                c.path = Word(rest);
                c.value = rest;
                if (c.path.empty()) return fail("expect text takes a path and a text");
            } else {
                return fail("expect takes scene, pref, active or text");
            }
        } else {
            return fail("unknown command \"" + verb + "\"");
        }
        out.push_back(std::move(c));
    }
    return true;
}

}  // namespace vel
