/*
 * Checks a small JSON store of named whole numbers: values survive a save and a load, and a broken
 * file is reported and leaves the store empty.
 */
#include <gtest/gtest.h>

#include "platform/io/SettingsFile.h"
#include "platform/prefs/PrefsTestUtil.h"

namespace vel {
namespace {

TEST(SettingsFile, KeepsWholeNumbersAcrossASaveAndNoTemporaryFile) {
    test::TempDir dir;
    SettingsFile a(dir.Path() / "window.json");
    std::string error;
    ASSERT_TRUE(a.Load(error)) << error;  // no file yet: empty
    EXPECT_FALSE(a.Get("x"));
    a.Set("x", -1200);
    a.Set("width", 414);
    ASSERT_TRUE(a.Save(error)) << error;
    // The second save has to replace an existing file, not just create one.
    a.Set("width", 500);
    ASSERT_TRUE(a.Save(error)) << error;
    // A separate object, so the values must come from disk and not from memory.
    SettingsFile b(dir.Path() / "window.json");
    ASSERT_TRUE(b.Load(error)) << error;
    EXPECT_EQ(b.Get("x"), -1200);
    EXPECT_EQ(b.Get("width"), 500);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "window.json.tmp"));
}

TEST(SettingsFile, ABrokenFileIsReportedAndReadAsEmpty) {
    test::TempDir dir;
    const std::pair<const char*, const char*> cases[] = {
        {"cut short", "{\"x\": 4"},
        {"not an object", "[1, 2]"},
        {"a value that is not a whole number", "{\"x\": 4, \"y\": \"top\"}"},
        {"a number too large for an int", "{\"x\": 99999999999}"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        dir.Write("window.json", text);
        SettingsFile s(dir.Path() / "window.json");
        // Set before the failed load to show that old values are dropped too. In the third case x
        // is valid on its own, yet must not be kept when y is refused.
        s.Set("stale", 1);
        std::string error;
        EXPECT_FALSE(s.Load(error));
        EXPECT_NE(error.find("window.json"), std::string::npos) << error;
        EXPECT_FALSE(s.Get("x"));
        EXPECT_FALSE(s.Get("stale"));
    }
}

}  // namespace
}  // namespace vel
