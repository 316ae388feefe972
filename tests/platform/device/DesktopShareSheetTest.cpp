// The desktop share panel's message: the share as it would be sent, in lines narrow enough for a panel
// beside the game's window.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/device/DesktopShareSheet.h"

namespace vel {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(DesktopShareSheet, TheMessageShowsTheShareWholeInNarrowLines) {
    ShareRequest r;
    r.subject = "Fashion Game By Brindlewood";
    r.text = "Playing this amazing fashion game. Try it now!";
    r.url = "https://store.example/apps/details?id=com.brindlewood.velmora.with.a.long.name";
    const std::string message = DesktopShareSheet::Message(r, "Dressup Game Screenshot 12.png");
    const auto lines = Lines(message);
    for (const auto& line : lines) EXPECT_LE(line.size(), DesktopShareSheet::kWidth) << line;
    // The subject and the text as they are sent, each on a line of its own, the subject first.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], r.subject);
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], r.text);
    // The link broken across lines, nothing of it lost.
    EXPECT_EQ(lines[3] + lines[4], r.url);
    EXPECT_NE(message.find("Dressup Game Screenshot 12.png"), std::string::npos);

    // A text longer than a line is wrapped at its spaces, every word kept.
    r.subject.clear();
    r.text = "one two three four five six seven eight nine ten eleven twelve thirteen";
    const auto wrapped = Lines(DesktopShareSheet::Message(r, "a.png", 20));
    std::string words;
    for (size_t i = 0; i < wrapped.size() && !wrapped[i].starts_with("https"); ++i) {
        EXPECT_LE(wrapped[i].size(), 20u);
        words += (words.empty() ? "" : " ") + wrapped[i];
    }
    EXPECT_EQ(words, r.text);
}

}  // namespace
}  // namespace vel
