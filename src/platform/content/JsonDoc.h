#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vel {

// A content file parsed as JSON with comments, remembering where each object, array and key stands
// in the text, so that every problem found later can name a line and column.
//
// Parsing refuses what a hand-written or generated content file never holds: numbers beyond
// ±kMaxNumber, a key repeated within one object, nesting deeper than kMaxNesting. The first two are
// problems listed in Problems() (the document is still usable: the number reads as 0, the later
// value of a repeated key wins); a syntax error or too deep nesting makes the document unusable.
class JsonDoc {
  public:
    using json = nlohmann::json;

    static constexpr double kMaxNumber = 100000;
    static constexpr int kMaxNesting = 128;

    struct Problem {
        int line = 0, column = 0;
        std::string message;
    };

    JsonDoc();
    ~JsonDoc();
    JsonDoc(const JsonDoc&) = delete;
    JsonDoc& operator=(const JsonDoc&) = delete;

    // False on a syntax error (or too deep nesting), with the problem in Problems().
    bool Parse(std::string text);

    const json& Root() const { return *root_; }
    const std::vector<Problem>& Problems() const { return problems_; }

    // Position of an object or array of the document (its opening bracket), or of the key `key` in
    // the object `node` when that key is given; 0:0 when unknown.
    void Locate(const json& node, std::string_view key, int& line, int& column) const;
    void LocateOffset(std::size_t offset, int& line, int& column) const;

  private:
    class Builder;
    std::string text_;
    std::vector<std::size_t> lineStarts_;
    std::unique_ptr<json> root_;  // held apart, so that this header needs only the library's declarations
    std::vector<Problem> problems_;
    std::unordered_map<const void*, std::size_t> containers_;  // object_t* / array_t* -> offset
    std::map<std::pair<const void*, std::string>, std::size_t, std::less<>> keys_;
};

}  // namespace vel
