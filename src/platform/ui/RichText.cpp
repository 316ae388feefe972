/*
 * Turns label markup into runs of equally styled text. Parse sends the string through a Parser
 * that holds the open styles: a recognised tag changes them and emits nothing, while other
 * characters and decoded entities are appended under the style in force. Strip joins the runs of
 * the same parse, Plain skips parsing, and Escape prepares text for a later parse.
 */
#include "platform/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <optional>

#include "platform/core/FieldCodecs.h"

namespace vel {
namespace {

constexpr float kMaxSize = 500.0f;

// Takes the value bare or in matching quotes; the length check keeps a lone quote mark from
// counting as both ends.
std::optional<Color> NamedOrHexColor(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    Color c;
    if (ParseColor(v, c)) return c;
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"red", {1, 0, 0, 1}},        {"green", {0, 0.5f, 0, 1}},      {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const auto& n : kNames)
        if (n.name == v) return n.color;
    return std::nullopt;
}

std::optional<float> SizeValue(std::string_view v) {
    // A plain decimal number (digits, one optional point, an optional exponent): no sign, no
    // spaces, no hexadecimal, no "inf" or "nan".
    if (v.empty() || v.size() > 32 || v.find_first_not_of("0123456789.eE-+") != std::string_view::npos ||
        !(std::isdigit(static_cast<unsigned char>(v[0])) || v[0] == '.'))
        return std::nullopt;
    const std::string text(v);
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    // The whole text must be consumed, so "1.2.3" fails. Zero fails because a TextStyle size of 0
    // means the label's own; "1e999" overflows to infinity and is capped at kMaxSize.
    if (end != text.c_str() + text.size() || !(d > 0)) return std::nullopt;
    return d > kMaxSize ? kMaxSize : static_cast<float>(d);
}

class Parser {
  public:
    std::vector<TextRun> runs;

    void Run(std::string_view s) {
        size_t i = 0;
        while (i < s.size()) {
            char ch = s[i];
            if (ch == '<') {
                size_t close = s.find('>', i + 1);
                // After a refused tag only the '<' is emitted and scanning resumes right behind
                // it: "<<b>x" first tries "<b", shows '<', then finds the real "<b>".
                if (close != std::string_view::npos && Tag(s.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            } else if (ch == '&') {
                if (Entity(s, i, "&lt;", '<') || Entity(s, i, "&gt;", '>') || Entity(s, i, "&amp;", '&'))
                    continue;
            }
            Emit(std::string_view(&s[i], 1));
            ++i;
        }
    }

  private:
    // Moves i only on a match. The decoded character is not scanned again, so "&amp;lt;" shows as
    // "&lt;".
    bool Entity(std::string_view s, size_t& i, std::string_view name, char ch) {
        if (s.substr(i, name.size()) != name) return false;
        Emit(std::string_view(&ch, 1));
        i += name.size();
        return true;
    }

    // Applies a tag (the text between '<' and '>'); false when it is not one, to show it as written.
    bool Tag(std::string_view t) {
        // Depths, not flags: after "<b><b>x</b>" text is still bold. A closing tag with nothing
        // open fails its condition and ends in the last else, so no count drops below zero.
        if (t == "b") {
            ++bold_;
        } else if (t == "i") {
            ++italic_;
        } else if (t == "/b" && bold_ > 0) {
            --bold_;
        } else if (t == "/i" && italic_ > 0) {
            --italic_;
        } else if (t == "/color" && !colors_.empty()) {
            colors_.pop_back();
        } else if (t == "/size" && !sizes_.empty()) {
            sizes_.pop_back();
        } else if (t.starts_with("color=")) {
            auto c = NamedOrHexColor(t.substr(6));
            // A refused tag must leave the state untouched, so the value is checked before the
            // push.
            if (!c) return false;
            colors_.push_back(*c);
        } else if (t.starts_with("size=")) {
            auto v = SizeValue(t.substr(5));
            if (!v) return false;
            sizes_.push_back(*v);
        } else {
            return false;
        }
        return true;
    }

    TextStyle Current() const {
        TextStyle st;
        st.bold = bold_ > 0;
        st.italic = italic_ > 0;
        if (!colors_.empty()) st.hasColor = true, st.color = colors_.back();
        if (!sizes_.empty()) st.size = sizes_.back();
        return st;
    }

    // A run starts only when a character arrives under a new style, so "a<b></b>c" gives the
    // single run "ac".
    void Emit(std::string_view chars) {
        TextStyle st = Current();
        if (runs.empty() || !(runs.back().style == st)) runs.push_back({std::string(), st});
        runs.back().text.append(chars);
    }

    int bold_ = 0, italic_ = 0;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
};

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view markup) {
    Parser p;
    p.Run(markup);
    return std::move(p.runs);
}

std::vector<TextRun> RichText::Plain(std::string_view text) {
    if (text.empty()) return {};
    return {TextRun{std::string(text), TextStyle{}}};
}

// '&' is escaped too, or a typed "&lt;" would turn into '<'. For example, "<b>&" becomes
// "&lt;b>&amp;".
std::string RichText::Escape(std::string_view plain) {
    std::string out;
    out.reserve(plain.size());
    for (char ch : plain) {
        if (ch == '<')
            out += "&lt;";
        else if (ch == '&')
            out += "&amp;";
        else
            out += ch;
    }
    return out;
}

std::string RichText::Strip(std::string_view markup) {
    std::string out;
    for (const auto& r : Parse(markup)) out += r.text;
    return out;
}

}  // namespace vel
