/*
 * Checks how the window's icon and backdrop are read from a content folder's build file. Each case
 * writes a fresh temporary folder, then passes it to both WindowLook::Read, which must fall back
 * to defaults where a value is unusable, and WindowLook::Check, which must report one matching
 * problem or none.
 */
#include <gtest/gtest.h>

#include "platform/prefs/PrefsTestUtil.h"
#include "platform/render/WindowLook.h"

namespace vel {
namespace {

constexpr const char* kIcon =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\"><rect width=\"32\" height=\"32\" "
    "fill=\"#F59CC4\"/></svg>";

// The window's look as the build file gives it, and what the content check says of a broken one.
TEST(WindowLook, ReadsTheBuildFilesWindowAndReportsWhatIsWrong) {
    struct Case {
        const char* what;
        const char* window;  // the build file's "window" member, or "" for none
        // Whether Read returns a non-empty icon; true even for missing.svg, so a path inside the
        // folder is kept without the file existing.
        bool icon;
        Color backdrop;
        const char* problem;  // a part of the one problem expected, or "" for none
    } cases[] = {
        {"icon and backdrop",
         R"({"icon": "icon.svg", "backdrop": "#FBE3EE"})",
         true,
         {0xFB / 255.0f, 0xE3 / 255.0f, 0xEE / 255.0f, 1},
         ""},
        {"no window object: no icon, black bars", "", false, {0, 0, 0, 1}, ""},
        {"a backdrop that is no colour", R"({"backdrop": "pink"})", false, {0, 0, 0, 1}, "backdrop"},
        {"an icon outside the content folder",
         R"({"icon": "../../etc/passwd"})",
         false,
         {0, 0, 0, 1},
         "inside the content folder"},
        {"an absolute icon path",
         R"({"icon": "/etc/passwd"})",
         false,
         {0, 0, 0, 1},
         "inside the content folder"},
        {"an icon that is not there", R"({"icon": "missing.svg"})", true, {0, 0, 0, 1}, "missing.svg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        dir.Write("icon.svg", kIcon);
        // Left without its closing brace so the window member can be appended; the brace is added
        // on writing.
        std::string build = R"({"scenes": ["A"])";
        if (*c.window) build += std::string(R"(, "window": )") + c.window;
        // The leading comment line is not strict JSON, so the reader has to accept it for the
        // first case to pass.
        dir.Write("build.json", "// generated\n" + build + "}");
        std::vector<std::string> read;
        const WindowLook look = WindowLook::Read(dir.Path(), read);
        EXPECT_EQ(!look.icon.empty(), c.icon);
        EXPECT_NEAR(look.backdrop.r, c.backdrop.r, 1e-6);
        EXPECT_NEAR(look.backdrop.g, c.backdrop.g, 1e-6);
        const auto problems = WindowLook::Check(dir.Path());
        if (*c.problem) {
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
            // rfind from position 0 matches only at the start, making this a prefix test.
            EXPECT_EQ(problems[0].rfind("build.json: ", 0), 0u) << problems[0];
        } else {
            // The message is evaluated only on failure, when the list has a front element.
            EXPECT_TRUE(problems.empty()) << problems.front();
        }
    }
}

}  // namespace
}  // namespace vel
