#include "game/capture/LookCode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vel::game::LookCode {

namespace {

// The code's number, from its lowest bit: the format (2 bits, 1 for this one), then for each category
// of the table that has items, in the table's order: its item plus one (5 bits, 0: none), its mark
// when it counts only once chosen and has item buttons (1 bit), and its strength when it is rubbed in
// (3 bits, sevenths). Rows are only ever added at the end of the table, so a new one adds its fields
// above the others, which keep their places. The game's table takes 64 bits, which 14 characters of
// 26 hold; 16 characters hold 70.
__extension__ typedef unsigned __int128 Number;
constexpr int kFormatBits = 2, kItemBits = 5, kStrengthBits = 3;
constexpr Number kFormat = 1;
constexpr int kMaxItem = (1 << kItemBits) - 2;  // the highest index a code can name
constexpr int kStrengthSteps = (1 << kStrengthBits) - 1;
constexpr Number kBase = kAlphabet.size();
// Mixed into the number so that codes of like looks do not share long runs of one character. Its two
// lowest bits are 0: an all-zero code is no format of ours.
constexpr Number kScramble = (Number{0x2545F4914F6CDD1Dull} << 64) | 0x9E3779B97F4A7C14ull;

bool Marked(const WardrobeCategory& row) {
    return row.scoring == Scoring::WhenPicked && !ToolApplied(row);
}

int BitsOf(std::span<const WardrobeCategory> table) {
    int bits = kFormatBits;
    for (const WardrobeCategory& row : table) {
        if (!HasItems(row)) continue;
        bits += kItemBits + (Marked(row) ? 1 : 0) + (row.startsInvisible ? kStrengthBits : 0);
    }
    return bits;
}

// The number of characters before the check that hold `bits` bits.
size_t DigitsFor(int bits) {
    if (bits >= 127) return kMaxLength;  // more than any code holds
    const Number limit = Number{1} << bits;
    size_t digits = 0;
    for (Number reach = 1; reach < limit; reach *= kBase) ++digits;
    return digits;
}

int ValueOf(char c) {
    const size_t at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Luhn's check over an alphabet of N characters: every other value from the right doubled (its two
// base-N digits added), the check the value that brings the sum to a multiple of N.
int CheckOf(const int* values, size_t count) {
    uint64_t sum = 0;
    bool twice = true;
    const auto base = static_cast<uint64_t>(kBase);
    for (size_t i = count; i-- > 0;) {
        const uint64_t v = static_cast<uint64_t>(values[i]) * (twice ? 2 : 1);
        sum += v / base + v % base;
        twice = !twice;
    }
    return static_cast<int>((base - sum % base) % base);
}

// Puts `value` in the `width` bits at `shift`, and moves `shift` past them.
void PutField(Number& bits, int& shift, int width, uint64_t value) {
    bits |= static_cast<Number>(value) << shift;
    shift += width;
}
uint64_t TakeField(Number bits, int& shift, int width) {
    const auto value = static_cast<uint64_t>((bits >> shift) & ((Number{1} << width) - 1));
    shift += width;
    return value;
}

}  // namespace

size_t Length(std::span<const WardrobeCategory> table) {
    return DigitsFor(BitsOf(table)) + 1;
}

std::string Encode(const Look& look, std::span<const WardrobeCategory> table) {
    const int width = BitsOf(table);
    const size_t digits = DigitsFor(width);
    if (digits + 1 > kMaxLength || look.pieces.size() != table.size()) return {};
    Number bits = kFormat;
    int shift = kFormatBits;
    for (size_t c = 0; c < table.size(); ++c) {
        const WardrobeCategory& row = table[c];
        if (!HasItems(row)) continue;
        const Look::Piece& piece = look.pieces[c];
        const bool named = piece.item >= 0 && piece.item <= kMaxItem;
        PutField(bits, shift, kItemBits, named ? static_cast<uint64_t>(piece.item) + 1 : 0);
        if (Marked(row)) PutField(bits, shift, 1, piece.picked ? 1 : 0);
        if (row.startsInvisible) {
            const float strength = std::isfinite(piece.strength) ? std::clamp(piece.strength, 0.0f, 1.0f) : 0;
            PutField(bits, shift, kStrengthBits,
                     static_cast<uint64_t>(std::lround(strength * kStrengthSteps)));
        }
    }
    bits ^= kScramble & ((Number{1} << width) - 1);
    int values[kMaxLength] = {};
    for (size_t i = digits; i-- > 0;) {
        values[i] = static_cast<int>(bits % kBase);
        bits /= kBase;
    }
    values[digits] = CheckOf(values, digits);
    std::string code;
    for (size_t i = 0; i <= digits; ++i) code += kAlphabet[static_cast<size_t>(values[i])];
    return code;
}

std::string WithCheck(std::string_view body) {
    int values[kMaxLength] = {};
    size_t count = 0;
    for (char c : body) {
        const int v = ValueOf(c);
        if (v < 0 || count + 1 >= kMaxLength) return std::string(body);
        values[count++] = v;
    }
    return std::string(body) + kAlphabet[static_cast<size_t>(CheckOf(values, count))];
}

Refusal Decode(std::string_view typed, std::span<const int> catalogue, Look& out,
               std::span<const WardrobeCategory> table) {
    const int width = BitsOf(table);
    const size_t length = DigitsFor(width) + 1;
    int values[kMaxLength] = {};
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
        if (count == length || count == kMaxLength) return Refusal::Length;
        values[count++] = v;
    }
    if (!any) return Refusal::Empty;
    if (count != length) return Refusal::Length;
    const size_t digits = length - 1;
    if (CheckOf(values, digits) != values[digits]) return Refusal::Check;
    if (length > kMaxLength || catalogue.size() != table.size()) return Refusal::Foreign;

    Number bits = 0;
    for (size_t i = 0; i < digits; ++i) bits = bits * kBase + static_cast<Number>(values[i]);
    if (bits >> width != 0) return Refusal::Foreign;  // more than the table's looks hold
    bits ^= kScramble & ((Number{1} << width) - 1);
    if ((bits & ((Number{1} << kFormatBits) - 1)) != kFormat) return Refusal::Foreign;
    Look look;
    look.pieces.resize(table.size());
    int shift = kFormatBits;
    for (size_t c = 0; c < table.size(); ++c) {
        const WardrobeCategory& row = table[c];
        if (!HasItems(row)) continue;
        Look::Piece& piece = look.pieces[c];
        piece.item = static_cast<int>(TakeField(bits, shift, kItemBits)) - 1;
        // A category with item buttons always wears one of its items; only an empty catalogue wears
        // none. A make-up shade may be none.
        if (piece.item >= catalogue[c] || (piece.item < 0 && !ToolApplied(row) && catalogue[c] > 0))
            return Refusal::Item;
        if (ToolApplied(row)) piece.picked = piece.whole = piece.item >= 0;
        if (Marked(row)) piece.picked = TakeField(bits, shift, 1) != 0;
        if (row.startsInvisible) {
            const auto steps = static_cast<float>(TakeField(bits, shift, kStrengthBits));
            if (piece.item >= 0) piece.strength = steps / kStrengthSteps;
        }
    }
    out = look;
    return Refusal::None;
}

}  // namespace vel::game::LookCode
