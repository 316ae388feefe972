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

// The text before the first "_" of a list line.
std::string_view PackageOf(std::string_view line);
// The text after the first "_" up to the next "_" or the end of the line.
std::string_view CategoryOf(std::string_view line);
// A decimal number of at most 9 digits, no sign.
bool ReadNumber(std::string_view text, int& out);

// The list document as the rotation may use it: its lines, in order, keeping only lines whose package
// field is ASCII letters, digits and dots, unique in the list, with a decimal category field, and whose
// other fields are letters, digits, dots and "_" (the whole line becomes a picture's address); at most
// kMaxApps of them. Every line left out is counted into one log line.
std::vector<std::string> UsableLines(std::string_view body);

}  // namespace vel::game::PromoFeed
