/*
 * Parses JSON text into a tree through the library's event interface, noting the text offset of
 * each object, array and key on the way. A counting iterator feeds the parser and shares one read
 * counter with Builder, whose handlers turn that count into the place of the token just read.
 * Builder writes straight into the document's root, position tables and problem list. LocateOffset
 * turns offsets into lines and columns from the line starts, which Parse gathers before parsing
 * because Builder already needs them for its problems.
 */
#include "platform/content/JsonDoc.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>

namespace vel {

namespace {

// Reads the text for the parser and counts what it has read, so the handler below knows where each
// event happens (just past the token that caused it).
struct CountingIterator {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* at = nullptr;
    // Lives outside the iterator, so that copies made by the parser all add to the same total.
    std::size_t* read = nullptr;

    reference operator*() const { return *at; }
    CountingIterator& operator++() {
        ++at;
        ++*read;
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator old = *this;
        ++*this;
        return old;
    }
    bool operator==(const CountingIterator& o) const { return at == o.at; }
    bool operator!=(const CountingIterator& o) const { return at != o.at; }
};

std::string WithoutPrefix(const std::string& what) {
    // "[json.exception.parse_error.101] parse error at line 2, column 5: syntax error ..." -> the reason.
    std::string msg = what;
    if (auto at = msg.find("syntax error"); at != std::string::npos) return msg.substr(at);
    // Other library errors lose only their bracketed id, and text without one stays as it is.
    if (msg.rfind("[json.exception.", 0) == 0) {
        if (auto close = msg.find("] "); close != std::string::npos) msg = msg.substr(close + 2);
    }
    return msg;
}

}  // namespace

// Receives the parser's events. The stack holds the containers still open, innermost last, and
// key_ the name under which the next value of an object is stored. A handler that returns false
// stops the parse.
class JsonDoc::Builder {
  public:
    using json = nlohmann::json;
    Builder(JsonDoc& doc, const std::size_t& read) : doc_(doc), read_(read) {}

    bool null() { return Put(json(nullptr)); }
    bool boolean(bool v) { return Put(json(v)); }
    bool number_integer(json::number_integer_t v) { return Number(static_cast<double>(v), json(v)); }
    bool number_unsigned(json::number_unsigned_t v) { return Number(static_cast<double>(v), json(v)); }
    bool number_float(json::number_float_t v, const json::string_t&) { return Number(v, json(v)); }
    bool string(json::string_t& v) { return Put(json(std::move(v))); }
    bool binary(json::binary_t&) { return Put(json(nullptr)); }

    bool start_object(std::size_t) { return Open(json(json::value_t::object)); }
    bool start_array(std::size_t) { return Open(json(json::value_t::array)); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(json::string_t& k) {
        json* obj = stack_.back();
        // The key's closing quote has just been read; its opening quote stands before the text.
        const std::size_t end = read_;
        // For the text {"tag" the count is 6 after the closing quote, and 6 - 3 - 2 gives 1, the
        // opening quote.
        const std::size_t start = end >= k.size() + 2 ? end - k.size() - 2 : 0;
        if (obj->contains(k)) Problem(start, "key \"" + Shown(k) + "\" appears twice in one object");
        doc_.keys_[{Container(*obj), k}] = start;
        key_ = std::move(k);
        return true;
    }

    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        // `position` is just past the offending token: point at its start.
        Problem(position >= token.size() ? position - token.size() : 0, WithoutPrefix(e.what()));
        return false;
    }

    bool failed = false;

  private:
    // The address of the map or vector inside the value, not of the value itself: moving a json
    // value into its parent hands that inner storage over, so the address still identifies the
    // container afterwards.
    static const void* Container(const json& j) {
        if (j.is_object()) return j.get_ptr<const json::object_t*>();
        if (j.is_array()) return j.get_ptr<const json::array_t*>();
        return nullptr;
    }
    static std::string Shown(const std::string& s) { return s.size() > 200 ? s.substr(0, 200) + "..." : s; }

    void Problem(std::size_t offset, std::string message) {
        JsonDoc::Problem p;
        doc_.LocateOffset(offset, p.line, p.column);
        p.message = std::move(message);
        doc_.problems_.push_back(std::move(p));
    }

    // Where the number just read starts: the parser has read one character past its end.
    std::size_t NumberStart() const {
        const std::string& t = doc_.text_;
        // Starts at the last character of the number and walks back. For the text [12, the count
        // is 4, so the walk starts at 2, steps over the 1 and stops at the bracket with 1.
        std::size_t at = read_ >= 2 ? read_ - 2 : 0;
        auto numeric = [](char c) {
            return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
        };
        while (at > 0 && at <= t.size() && numeric(t[at - 1])) --at;
        return at;
    }

    // The double serves only the range check. The json value keeps its own type, so a later reader
    // can still tell a whole number from a fraction.
    bool Number(double v, json value) {
        if (!std::isfinite(v) || std::fabs(v) > kMaxNumber) {
            Problem(NumberStart(), "number out of range (the limit is ±100000)");
            value = 0;
        }
        return Put(std::move(value));
    }

    // Returns the place where the value now lives, which Open pushes on the stack. That pointer
    // stays good while the container is open, because its parent receives nothing new until the
    // container is closed.
    json* Insert(json value) {
        if (stack_.empty()) {
            *doc_.root_ = std::move(value);
            return doc_.root_.get();
        }
        json* top = stack_.back();
        if (top->is_array()) {
            top->push_back(std::move(value));
            return &top->back();
        }
        json& slot = (*top)[key_];
        slot = std::move(value);
        return &slot;
    }

    bool Put(json value) {
        Insert(std::move(value));
        return true;
    }

    bool Open(json value) {
        // With 128 containers open the next opening bracket is refused. The library sends no error
        // event for a handler's refusal, so the problem is written here.
        if (static_cast<int>(stack_.size()) >= kMaxNesting) {
            Problem(read_ > 0 ? read_ - 1 : 0,
                    "nesting deeper than " + std::to_string(kMaxNesting) + " levels");
            failed = true;
            return false;
        }
        json* made = Insert(std::move(value));
        doc_.containers_[Container(*made)] = read_ > 0 ? read_ - 1 : 0;
        stack_.push_back(made);
        return true;
    }

    bool Close() {
        stack_.pop_back();
        return true;
    }

    JsonDoc& doc_;
    const std::size_t& read_;
    std::vector<json*> stack_;
    std::string key_;
};

JsonDoc::JsonDoc() : root_(std::make_unique<json>()) {}

JsonDoc::~JsonDoc() = default;

bool JsonDoc::Parse(std::string text) {
    text_ = std::move(text);
    lineStarts_.assign(1, 0);
    for (std::size_t i = 0; i < text_.size(); ++i)
        if (text_[i] == '\n') lineStarts_.push_back(i + 1);
    *root_ = nullptr;
    problems_.clear();
    // Both tables are keyed by address, and a new tree may reuse addresses of the old one.
    containers_.clear();
    keys_.clear();

    std::size_t read = 0;
    Builder builder(*this, read);
    CountingIterator first{text_.data(), &read}, last{text_.data() + text_.size(), &read};
    const bool ok = json::sax_parse(first, last, &builder, json::input_format_t::json, /*strict=*/true,
                                    /*ignore_comments=*/true);
    if (!ok || builder.failed) {
        // A failed parse leaves at least one problem for the caller to show.
        if (problems_.empty()) problems_.push_back({1, 1, "cannot parse"});
        *root_ = nullptr;
        return false;
    }
    return true;
}

void JsonDoc::LocateOffset(std::size_t offset, int& line, int& column) const {
    offset = std::min(offset, text_.size());
    const auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    const std::size_t index = static_cast<std::size_t>(it - lineStarts_.begin()) - 1;
    line = static_cast<int>(index + 1);
    column = static_cast<int>(offset - lineStarts_[index] + 1);
}

// Containers are matched by address, so the node must be a part of this document and not a copy.
// An unknown key falls back to the position of the object itself.
void JsonDoc::Locate(const json& node, std::string_view key, int& line, int& column) const {
    line = column = 0;
    const void* c = node.is_object()  ? static_cast<const void*>(node.get_ptr<const json::object_t*>())
                    : node.is_array() ? static_cast<const void*>(node.get_ptr<const json::array_t*>())
                                      : nullptr;
    if (!c) return;
    if (!key.empty()) {
        if (auto it = keys_.find(std::pair<const void*, std::string>{c, std::string(key)});
            it != keys_.end()) {
            LocateOffset(it->second, line, column);
            return;
        }
    }
    if (auto it = containers_.find(c); it != containers_.end()) LocateOffset(it->second, line, column);
}

}  // namespace vel
