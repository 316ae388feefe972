/*
 * Checks, repairs, measures, decodes and encodes UTF-8 one sequence at a time. Sanitize and
 * IsValid share WellFormed, which judges the bytes at one position; the other functions do no such
 * checking and count or step by the lead and continuation bit patterns alone. Text from outside
 * should therefore pass through Sanitize before the rest is used on it.
 */
#include "platform/ui/Utf8.h"

namespace vel {
namespace {

// Length of the well-formed sequence starting at `i`, or 0 when the bytes there are ill-formed; `bad`
// is then the length of the maximal ill-formed part to replace (at least 1).
size_t WellFormed(std::string_view s, size_t i, size_t& bad) {
    auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = at(i);
    bad = 1;
    if (b < 0x80) return 1;
    size_t need;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (b >= 0xC2 && b <= 0xDF) {
        need = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        need = 3;
        if (b == 0xE0) lo = 0xA0;  // no overlongs
        if (b == 0xED) hi = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        need = 4;
        if (b == 0xF0) lo = 0x90;  // no overlongs
        if (b == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    for (size_t k = 1; k < need; ++k) {
        if (i + k >= s.size()) return 0;
        unsigned char c = at(i + k);
        unsigned char min = k == 1 ? lo : 0x80, max = k == 1 ? hi : 0xBF;
        if (c < min || c > max) return 0;
        // Counts the bytes accepted so far, so a later failure replaces them as one part. For E2
        // 82 41, the third byte fails with `bad` at 2: one replacement is written and the 41 ("A")
        // is read afresh.
        bad = k + 1;
    }
    return need;
}

}  // namespace

std::string Utf8::Sanitize(std::string_view text) {
    std::string out;
    // Only a first guess, since a single bad byte grows into the three bytes of the replacement.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t bad;
        size_t n = WellFormed(text, i, bad);
        if (n) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            out.append(kReplacement);
            i += bad;
        }
    }
    return out;
}

bool Utf8::IsValid(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        size_t bad;
        size_t n = WellFormed(text, i, bad);
        if (!n) return false;
        i += n;
    }
    return true;
}

size_t Utf8::Length(std::string_view text) {
    size_t n = 0;
    // Continuation bytes have the form 10xxxxxx, so counting all other bytes counts code points.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

size_t Utf8::PrefixBytes(std::string_view text, size_t codePoints) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // Stops at the lead byte of the first code point beyond the limit, so a sequence is
            // never split: for C3 A9 61 and a limit of 1, the result is 2.
            if (seen == codePoints) return i;
            ++seen;
        }
    }
    return text.size();
}

bool Utf8::PopBack(std::string& text) {
    if (text.empty()) return false;
    size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    text.erase(i);
    return true;
}

char32_t Utf8::Next(std::string_view text, size_t& pos) {
    // Positions past the end read as 0, so a truncated sequence does not read out of bounds,
    // though `pos` may then end up beyond the text.
    auto at = [&](size_t k) { return static_cast<unsigned char>(k < text.size() ? text[k] : 0); };
    unsigned char b = at(pos);
    if (b < 0x80) {
        pos += 1;
        return b;
    }
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
    // The shifted mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or
    // three continuation bytes. E2 82 AC gives 2, then 130, then 8364, which is U+20AC.
    char32_t cp = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (at(pos + k) & 0x3F);
    pos += extra + 1;
    return cp;
}

void Utf8::Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // U+00E9, for example, becomes C3 A9: the upper bits go into the lead byte and the low six
        // into the continuation byte.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace vel
