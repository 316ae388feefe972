#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vel::game::PromoFeed {

// At most this many apps are taken from a list; the lines after them are left out (logged).
inline constexpr size_t kMaxApps = 300;

// The settings document: a decimal period in seconds, white space around it allowed, at least 1.
// False (with `why`) for anything else.
bool ParsePeriod(std::string_view body, int& seconds, std::string& why);

// A decimal number of at most 9 digits, no sign.
bool ReadNumber(std::string_view text, int& out);

// One app of the list document, read once by the one rule for its fields: the package is the text
// before the first "_", the category the number after it up to the next "_" or the end of the line.
struct App {
    std::string line;     // the whole line: the picture's name in the picture folder
    std::string package;  // the store identifier, the key of its counter and of its picture
    int category = 0;
};

// The list document as the rotation may use it: its apps, in order, keeping only lines whose package
// field is ASCII letters, digits and dots (one dot at least), unique in the list, with a decimal
// category field, and whose other fields are letters, digits, dots and "_" (the whole line becomes a
// picture's address); at most kMaxApps of them. Every line left out is counted into one log line.
std::vector<App> Parse(std::string_view body);

}  // namespace vel::game::PromoFeed
