/*
 * Turns script text into checked ScriptCommand values. ParseScript walks the lines, finds each
 * command's definition in the ScriptCommands table and lets ReadArg fill the fields that its
 * argument kinds call for. The help text, the Markdown table and the error messages are built from
 * that same table, so a change to a definition shows up in them too. Parsing stops at the first
 * bad line with a message that carries its number.
 */
#include "platform/headless/Script.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace vel {
namespace {

// The whole string must be a finite number: "1.5" passes, "1.5s" fails because `end` stops at the
// s, "inf" fails the last test and "1e999" sets errno.
bool ParseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

// Decimal, with both bounds included. "12.5" fails at the dot, and a value too big for long long
// fails through errno.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0' && out >= lo && out <= hi;
}

// Splits at the first comma, so "10,20" gives 10 and 20 while "1,2,3" fails on "2,3". `x` and `y`
// are written after both halves have parsed, so a failure leaves them alone.
bool ParsePoint(const std::string& s, float& x, float& y) {
    auto comma = s.find(',');
    if (comma == std::string::npos) return false;
    double a, b;
    if (!ParseNumber(s.substr(0, comma), a) || !ParseNumber(s.substr(comma + 1), b)) return false;
    x = static_cast<float>(a);
    y = static_cast<float>(b);
    return true;
}

// Blank input gives an empty string. Tabs and a carriage return count as blanks; inner spaces
// stay.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Splits off the first word; `rest` keeps the remainder with its inner spaces.
std::string Word(std::string& rest) {
    rest = Trim(rest);
    // From "wait  2" this returns "wait" and leaves "2". With a single word, `rest` ends up empty,
    // which is how a missing argument reaches ReadArg.
    size_t sp = rest.find_first_of(" \t");
    std::string w = rest.substr(0, sp);
    rest = sp == std::string::npos ? "" : Trim(rest.substr(sp + 1));
    return w;
}

// The short forms used in usage lines; Described holds the longer phrases for error messages. A
// new argument kind needs a case in both and in ReadArg.
std::string_view Placeholder(ScriptArg a) {
    switch (a) {
        case ScriptArg::Seconds:
            return "SECONDS";
        case ScriptArg::Count:
            return "N";
        case ScriptArg::Int32:
            return "N";
        case ScriptArg::Path:
            return "PATH";
        case ScriptArg::PathOrPoint:
            return "PATH|X,Y";
        case ScriptArg::Point:
            return "X,Y";
        case ScriptArg::Key:
            return "KEY";
        case ScriptArg::Component:
            return "COMPONENT";
        case ScriptArg::Operation:
            return "Component.Operation";
        case ScriptArg::OptionalArg:
            return "[ARG]";
        case ScriptArg::SceneName:
            return "NAME";
        case ScriptArg::OutputFile:
            return "FILE";
        case ScriptArg::Bool:
            return "true|false";
        case ScriptArg::Text:
            return "TEXT";
    }
    return "?";
}

std::string_view Described(ScriptArg a) {
    switch (a) {
        case ScriptArg::Seconds:
            return "seconds (0 or more)";
        case ScriptArg::Count:
            return "a whole number of frames";
        case ScriptArg::Int32:
            return "a 32-bit integer";
        case ScriptArg::Path:
            return "an object path";
        case ScriptArg::PathOrPoint:
            return "an object path or X,Y";
        case ScriptArg::Point:
            return "X,Y";
        case ScriptArg::Key:
            return "a key";
        case ScriptArg::Component:
            return "a component class";
        case ScriptArg::Operation:
            return "Component.Operation";
        case ScriptArg::OptionalArg:
            return "an argument or nothing";
        case ScriptArg::SceneName:
            return "a scene name";
        case ScriptArg::OutputFile:
            return "a file name";
        case ScriptArg::Bool:
            return "true or false";
        case ScriptArg::Text:
            return "a text";
    }
    return "?";
}

// "wait takes seconds (0 or more)", "prefs-set-int takes a key and a 32-bit integer".
std::string Takes(const ScriptCommandDef& d) {
    std::string s = std::string(d.name) + " takes ";
    if (d.args.empty()) return s + "nothing";
    for (size_t i = 0; i < d.args.size(); ++i) {
        if (i > 0) s += " and ";
        s += Described(d.args[i]);
    }
    return s;
}

// Reads one argument from `word` into the command; false when it is not of its kind.
bool ReadArg(ScriptArg a, const std::string& word, ScriptCommand& c) {
    long long n;
    switch (a) {
        case ScriptArg::Seconds:
            return ParseNumber(word, c.number) && c.number >= 0;
        case ScriptArg::Count:
            if (!ParseInt(word, 0, kMaxScriptFrames, n)) return false;
            c.number = static_cast<double>(n);
            return true;
        case ScriptArg::Int32:
            if (!ParseInt(word, INT32_MIN, INT32_MAX, n)) return false;
            // A double holds any 32-bit integer exactly, so sharing `number` with seconds loses
            // nothing.
            c.number = static_cast<double>(n);
            return true;
        case ScriptArg::PathOrPoint:
            // The point is tried first, so an object whose path looks like "3,4" cannot be reached
            // by name here. `atPoint` tells the caller whether `x` and `y` or `path` holds the
            // target.
            c.atPoint = ParsePoint(word, c.x, c.y);
            if (!c.atPoint) c.path = word;
            return !word.empty();
        case ScriptArg::Point:
            return ParsePoint(word, c.x, c.y);
        case ScriptArg::Path:
        case ScriptArg::Key:
        case ScriptArg::Component:
        case ScriptArg::SceneName:
        case ScriptArg::OutputFile:
            c.path = word;
            return !word.empty();
        case ScriptArg::Bool:
            c.flag = word == "true";
            return word == "true" || word == "false";
        case ScriptArg::Operation: {
            const size_t dot = word.find('.');
            c.operation = word;
            // Both sides of the first dot must have text: "Door.Open" passes, ".Open" and "Door."
            // fail.
            return dot != std::string::npos && dot > 0 && dot + 1 < word.size();
        }
        // A lone quote is its own front and back, so the size test keeps it as plain text. A
        // missing text is accepted as empty.
        case ScriptArg::Text:
            // In double quotes, the text between them as it stands: leading and trailing spaces too.
            if (word.size() >= 2 && word.front() == '"' && word.back() == '"')
                c.value = word.substr(1, word.size() - 2);
            else
                c.value = word;
            return true;
        case ScriptArg::OptionalArg:
            c.value = word;
            return true;
    }
    return false;
}

// Without a space, find gives npos and the whole name is returned.
std::string FirstWord(std::string_view name) {
    return std::string(name.substr(0, name.find(' ')));
}

// "print takes prefs, scene, audio or object": the second words of the commands named `verb ...`.
std::string SubcommandsOf(const std::string& verb) {
    std::vector<std::string> subs;
    for (const auto& d : ScriptCommands()) {
        // The length test leaves out a one-word command of the same name, which has no second word
        // to list.
        if (FirstWord(d.name) == verb && d.name.size() > verb.size())
            subs.emplace_back(d.name.substr(verb.size() + 1));
    }
    std::string s = verb + " takes ";
    for (size_t i = 0; i < subs.size(); ++i)
        s += (i == 0 ? "" : i + 1 == subs.size() ? " or " : ", ") + subs[i];
    return s;
}

}  // namespace

std::string ScriptCommandDef::Usage() const {
    std::string s(name);
    for (ScriptArg a : args) s.append(" ").append(Placeholder(a));
    return s;
}

std::string ScriptCommandsHelp() {
    // A first pass finds the widest usage so the help column lines up: with a width of 20, a usage
    // of 12 characters is followed by 10 spaces.
    size_t width = 0;
    for (const auto& d : ScriptCommands()) width = std::max(width, d.Usage().size());
    std::string s;
    for (const auto& d : ScriptCommands()) {
        std::string u = d.Usage();
        s += "  " + u + std::string(width + 2 - u.size(), ' ') + std::string(d.help) + "\n";
    }
    return s;
}

std::string ScriptCommandsMarkdown() {
    // A `|` inside a cell would end it.
    auto cell = [](std::string s) {
        // Moves on by 2 to get past the backslash and the bar just written; a smaller step would
        // find the same bar again and loop forever.
        for (size_t at = 0; (at = s.find('|', at)) != std::string::npos; at += 2) s.replace(at, 1, "\\|");
        return s;
    };
    std::string s = "| command | does |\n|---|---|\n";
    for (const auto& d : ScriptCommands())
        s += "| `" + cell(d.Usage()) + "` | " + cell(std::string(d.help)) + " |\n";
    return s;
}

// Returns a pointer into this command, so the caller can redirect the file before the run. Null
// means that it writes no file.
std::string* ScriptCommand::OutputFile() {
    if (!def) return nullptr;
    bool writes = std::find(def->args.begin(), def->args.end(), ScriptArg::OutputFile) != def->args.end();
    return writes ? &path : nullptr;
}

bool FramesFor(double seconds, double dt, long long& frames, std::string& error) {
    // Rounds to the nearest frame: at 1/60 a step, 0.5 seconds is 30 frames, 0.01 is 0.6 and
    // becomes 1, and 0.005 is 0.3 and becomes 0.
    const double n = std::round(seconds / dt);
    // Tested before the cast, because converting a double that long long cannot hold is undefined.
    // A zero time step gives infinity or NaN and is refused here too.
    if (!std::isfinite(n) || n > static_cast<double>(kMaxScriptFrames)) {
        error = "that is more than " + std::to_string(kMaxScriptFrames) + " frames of the time step";
        return false;
    }
    frames = static_cast<long long>(n);
    return true;
}

namespace {
// A script line as echoed in a message: long ones are cut.
std::string Echoed(std::string_view line) {
    constexpr size_t kShown = 200;
    if (line.size() <= kShown) return std::string(line);
    // A line of 250 characters shows its first 200, then "... (250 characters)".
    return std::string(line.substr(0, kShown)) + "... (" + std::to_string(line.size()) + " characters)";
}
}  // namespace

bool ParseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    int lineNo = 0;
    // After a failure `out` holds the commands before the bad line, so callers must go by the
    // return value.
    out.clear();
    for (size_t start = 0; start < text.size();) {
        size_t eol = text.find('\n', start);
        // A last line without a newline ends at the end of the text.
        if (eol == std::string::npos) eol = text.size();
        const std::string_view rawView(text.data() + start, eol - start);
        start = eol + 1;
        // Blank and comment lines are counted too, so the number matches what an editor shows.
        ++lineNo;
        // The length is checked on a view, before the line is copied.
        if (rawView.size() > kMaxScriptLine) {
            error = "script:" + std::to_string(lineNo) + ": a line longer than " +
                    std::to_string(kMaxScriptLine) + " characters: " + Echoed(rawView);
            return false;
        }
        std::string raw(rawView);
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string line = Trim(raw);
        // A # starts a comment only at the start of a line; later on it belongs to the arguments.
        if (line.empty() || line[0] == '#') continue;
        auto fail = [&](const std::string& why) {
            error = "script:" + std::to_string(lineNo) + ": " + why + ": " + Echoed(line);
            return false;
        };
        std::string rest = line;
        std::string verb = Word(rest);
        // A two-word name (`print prefs`) wins over a one-word one.
        const ScriptCommandDef* def = nullptr;
        bool verbKnown = false;
        // The second word is taken from a copy. `rest` moves past it only when a two-word name
        // matches; otherwise that word is the first argument.
        std::string afterVerb = rest;
        std::string second = Word(afterVerb);
        for (const auto& d : ScriptCommands()) {
            if (FirstWord(d.name) != verb) continue;
            verbKnown = true;
            // The search goes on after a one-word match, as a two-word name may stand later in the
            // table.
            if (d.name == verb && !def) def = &d;
            if (d.name.size() > verb.size() && d.name.substr(verb.size() + 1) == second) {
                def = &d;
                rest = afterVerb;
                break;
            }
        }
        if (!verbKnown) return fail("unknown command \"" + Echoed(verb) + "\"");
        // The verb exists only as the start of two-word names and the second word fits none, so
        // the message lists the choices.
        if (!def) return fail(SubcommandsOf(verb));
        ScriptCommand c{def, lineNo, line};
        for (size_t i = 0; i < def->args.size(); ++i) {
            bool last = i + 1 == def->args.size();
            // The last argument takes the remainder with its inner spaces, so paths and texts may
            // contain them; earlier ones are single words. A missing argument arrives empty, and
            // ReadArg accepts that just for Text and OptionalArg.
            std::string word = last ? rest : Word(rest);
            if (last) rest.clear();
            if (!ReadArg(def->args[i], word, c)) return fail(Takes(*def));
        }
        // Anything left here means that the command takes no arguments, since the last one would
        // have cleared `rest`.
        if (!rest.empty()) return fail(Takes(*def));
        out.push_back(std::move(c));
    }
    return true;
}

}  // namespace vel
