#include "game/capture/LookCode.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace vel::game::LookCode {

namespace {

// The code's number, from its lowest bit: the format (2 bits, 1 for this one), each category's item
// plus one (5 bits each, 0: none), the marks of shoes, bags, headbands and necklaces (1 bit each), the
// blush's strength (3 bits, sevenths). 64 bits in all, which 14 characters of 26 hold.
constexpr int kFormatBits = 2, kItemBits = 5, kBlushBits = 3;
constexpr uint64_t kFormat = 1;
constexpr int kMaxItem = (1 << kItemBits) - 2;  // the highest index a code can name
constexpr int kBlushSteps = (1 << kBlushBits) - 1;
constexpr LookCategory kMarked[] = {LookCategory::Shoes, LookCategory::Bags, LookCategory::Headbands,
                                    LookCategory::Necklaces};
constexpr uint64_t kBase = kAlphabet.size();
// Mixed into the number so that codes of like looks do not share long runs of one character. Its two
// lowest bits are 0: an all-zero code is no format of ours.
constexpr uint64_t kScramble = 0x9E3779B97F4A7C14ull;
constexpr size_t kDigits = kLength - 1;

int ValueOf(char c) {
    const size_t at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Luhn's check over an alphabet of N characters: every other value from the right doubled (its two
// base-N digits added), the check the value that brings the sum to a multiple of N.
int CheckOf(const int* values, size_t count) {
    uint64_t sum = 0;
    bool twice = true;
    for (size_t i = count; i-- > 0;) {
        uint64_t v = static_cast<uint64_t>(values[i]) * (twice ? 2 : 1);
        sum += v / kBase + v % kBase;
        twice = !twice;
    }
    return static_cast<int>((kBase - sum % kBase) % kBase);
}

}  // namespace

std::string Encode(const Look& look) {
    uint64_t bits = kFormat;
    int shift = kFormatBits;
    for (size_t c = 0; c < kLookCategories; ++c) {
        const int item = look.items[c];
        const uint64_t field = item < 0 || item > kMaxItem ? 0 : static_cast<uint64_t>(item) + 1;
        bits |= field << shift;
        shift += kItemBits;
    }
    for (LookCategory c : kMarked) {
        if (look.picked[static_cast<size_t>(c)]) bits |= uint64_t{1} << shift;
        ++shift;
    }
    const float blush = std::isfinite(look.blush) ? look.blush : 0;
    const long steps = std::lround(std::min(std::max(blush, 0.0f), 1.0f) * kBlushSteps);
    bits |= static_cast<uint64_t>(steps) << shift;

    bits ^= kScramble;
    int values[kLength];
    for (size_t i = kDigits; i-- > 0;) {
        values[i] = static_cast<int>(bits % kBase);
        bits /= kBase;
    }
    values[kDigits] = CheckOf(values, kDigits);
    std::string code;
    for (int v : values) code += kAlphabet[static_cast<size_t>(v)];
    return code;
}

std::string WithCheck(std::string_view body) {
    int values[kLength];
    size_t count = 0;
    for (char c : body) {
        const int v = ValueOf(c);
        if (v < 0 || count == kDigits) return std::string(body);
        values[count++] = v;
    }
    if (count != kDigits) return std::string(body);
    return std::string(body) + kAlphabet[static_cast<size_t>(CheckOf(values, kDigits))];
}

Refusal Decode(std::string_view typed, const std::array<int, kLookCategories>& catalogue, Look& out) {
    int values[kLength];
    size_t count = 0;
    bool any = false;
    for (char raw : typed) {
        if (raw == ' ' || raw == '-' || raw == '\t') continue;
        any = true;
        if (static_cast<unsigned char>(raw) >= 0x80) return Refusal::Character;
        char c = raw >= 'a' && raw <= 'z' ? static_cast<char>(raw - 'a' + 'A') : raw;
        switch (c) {
            case 'Z':
                c = '2';
                break;
            case 'S':
                c = '5';
                break;
            case 'B':
                c = '8';
                break;
            case 'V':
                c = 'U';
                break;
            default:
                break;
        }
        const int v = ValueOf(c);
        if (v < 0) return Refusal::Character;
        if (count == kLength) return Refusal::Length;
        values[count++] = v;
    }
    if (!any) return Refusal::Empty;
    if (count != kLength) return Refusal::Length;
    if (CheckOf(values, kDigits) != values[kDigits]) return Refusal::Check;

    uint64_t bits = 0;
    for (size_t i = 0; i < kDigits; ++i) {
        const auto v = static_cast<uint64_t>(values[i]);
        if (bits > (std::numeric_limits<uint64_t>::max() - v) / kBase) return Refusal::Foreign;
        bits = bits * kBase + v;
    }
    bits ^= kScramble;
    if ((bits & ((uint64_t{1} << kFormatBits) - 1)) != kFormat) return Refusal::Foreign;
    Look look;
    int shift = kFormatBits;
    for (size_t c = 0; c < kLookCategories; ++c) {
        const int field = static_cast<int>((bits >> shift) & ((1u << kItemBits) - 1));
        shift += kItemBits;
        const int item = field - 1;
        // A dress-up category always wears one of its items; only an empty catalogue wears none.
        if (item >= catalogue[c] || (item < 0 && c < kFirstMakeup && catalogue[c] > 0)) return Refusal::Item;
        look.items[c] = item;
        if (c >= kFirstMakeup) look.picked[c] = look.whole[c] = item >= 0;
    }
    for (LookCategory c : kMarked) {
        look.picked[static_cast<size_t>(c)] = ((bits >> shift) & 1) != 0;
        ++shift;
    }
    const auto steps = static_cast<int>((bits >> shift) & ((1u << kBlushBits) - 1));
    look.blush = look.item(LookCategory::Blushes) >= 0 ? static_cast<float>(steps) / kBlushSteps : 0;
    out = look;
    return Refusal::None;
}

}  // namespace vel::game::LookCode
