/*
 * Covers which links may open, how store links turn into web pages, and what openers and share
 * sheets remember. LinkProblem gives the reason a link is refused, or an empty text when it may
 * open. Open hands a link to the protected Launch only if it passes that check, and the failed
 * asks stay in the history that Json writes out beside the successful one. Log is shared between
 * tests, so those that read it clear it first.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/device/AppInfo.h"
#include "platform/device/LinkOpener.h"
#include "platform/device/ShareSheet.h"

namespace vel {
namespace {

// The expected outcome for one link. The table compares only whether LinkProblem finds a reason,
// not which one, so a row still passes if its link is refused for another reason than the one it
// was written for.
struct LinkCase {
    std::string url;
    bool opens;
};

TEST(LinkOpener, OpensWellFormedHttpsAndStoreLinksOnly) {
    const std::string longPath = "https://example.com/" + std::string(kMaxLinkLength - 20, 'a');
    const std::vector<LinkCase> cases = {
        {"https://brindlewood.games/privacy", true},
        {"HTTPS://Example.COM:8443/a/b?x=1&y=%2F#top", true},
        {"https://play.google.com/store/apps/developer?id=Petal+Pocket+Games", true},
        {"market://details?id=com.brindlewood.velmora", true},
        {"itms-apps://apps.apple.com/app/id1584210377", true},
        {longPath, true},  // exactly the longest
        {longPath + "a", false},
        {"", false},
        {"http://example.com/", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"https://", false},
        {"https://example.com/a b", false},
        {"https://example.com/\ttab", false},
        {"https://example.com/\nnext", false},
        {"https://example.com/\x7f", false},
        {"https://exämple.com/", false},
        {"https://user:pw@example.com/", false},
        {"https://example.com:0/", false},
        {"https://example.com:99999/", false},
        {"https://example..com/", false},
        {"https://-example.com/", false},
        {"https://127.0.0.1/", false},
        {"https://example.com/%zz", false},
        {"https://example.com/%4", false},
        {"https://example.com/<script>", false},
        {"https://example.com/\"quote", false},
        {"https://example.com/a;rm -rf", false},
        {"market://", false},
        {"market://details?", false},
        {"market://launch?id=x", false},
    };
    for (const auto& c : cases) {
        // The failure message cuts the link at 80 characters, since two rows are as long as the
        // limit or longer.
        EXPECT_EQ(LinkProblem(c.url).empty(), c.opens) << c.url.substr(0, 80) << ": " << LinkProblem(c.url);
    }
}

// Counts what reaches the device.
class CountingOpener : public LinkOpener {
  public:
    // Holds only the links Launch accepted, in order; a link the device refuses is not added.
    std::vector<std::string> launched;
    bool deviceRefuses = false;

  protected:
    // Stands in for the device. The text put in error comes back in the log after "the device did
    // not open it: ".
    bool Launch(const std::string& url, std::string& error) override {
        if (deviceRefuses) {
            error = "no browser";
            return false;
        }
        launched.push_back(url);
        return true;
    }
};

// A browser has no store app: the stores' app links open as the stores' web pages.
TEST(LinkOpener, StoreLinksBecomeTheStoresWebPagesInABrowser) {
    const std::string store = AppInfo::StoreAddress();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"market://details?id=com.brindlewood.velmora", store + "details?id=com.brindlewood.velmora"},
        {"MARKET://dev?id=123", store + "dev?id=123"},
        {"itms-apps://apps.apple.com/app/id1584210377", "https://apps.apple.com/app/id1584210377"},
        {"https://brindlewood.games/privacy", "https://brindlewood.games/privacy"},
    };
    for (const auto& [link, page] : cases) {
        EXPECT_EQ(WebAddressOf(link), page) << link;
        // The rewritten page must pass the same check as any other link, or a browser build would
        // refuse its own store links.
        EXPECT_EQ(LinkProblem(WebAddressOf(link)), "") << link;
    }
}

TEST(LinkOpener, RefusedLinksAreLoggedKeptAndNeverHandedOn) {
    Log::Clear();
    CountingOpener opener;
    EXPECT_TRUE(opener.Open("https://brindlewood.games/privacy"));
    EXPECT_FALSE(opener.Open("https://example.com/a b"));
    // Three thousand letters without a scheme: refused, and long enough to show below that the
    // history cuts what it keeps.
    EXPECT_FALSE(opener.Open(std::string(3000, 'x')));
    // From here the check passes but Launch fails, the other way for Open to return false.
    opener.deviceRefuses = true;
    EXPECT_FALSE(opener.Open("https://brindlewood.games/more"));
    // Four asks, one launch: two links were stopped by the check and one by the device.
    EXPECT_EQ(opener.launched, std::vector<std::string>{"https://brindlewood.games/privacy"});
    EXPECT_TRUE(Log::Contains("link refused (a link with a space): https://example.com/a b"));
    EXPECT_TRUE(Log::Contains("the device did not open it: no browser"));

    // The history lists all four asks in the order they were made, so index 1 is the link with a
    // space and index 3 the one the device refused.
    const auto links = nlohmann::json::parse(opener.Json())["links"];
    ASSERT_EQ(links.size(), 4u);
    EXPECT_EQ(links[0]["url"], "https://brindlewood.games/privacy");
    EXPECT_TRUE(links[0]["opened"]);
    // An opened link carries no "problem" key at all, rather than an empty one.
    EXPECT_FALSE(links[0].contains("problem"));
    EXPECT_FALSE(links[1]["opened"]);
    EXPECT_EQ(links[1]["problem"], "a link with a space");
    // A long refused link is kept cut.
    EXPECT_LT(links[2]["url"].get<std::string>().size(), 200u);
    EXPECT_FALSE(links[3]["opened"]);
}

TEST(LinkOpener, WithoutAnOpenerALinkIsLoggedAndNotOpened) {
    Log::Clear();
    // Needs that no opener is alive: the one in the test above is a local and is gone by now.
    EXPECT_FALSE(LinkOpener::OpenLink("https://brindlewood.games/privacy"));
    EXPECT_TRUE(Log::Contains("no link opener"));
}

// The links and shares a headless run reports are its recent ones, with a count of the older ones,
// however long the run.
TEST(Recorders, LinksAndSharesKeepARecentWindowAndCountTheRest) {
    RecordingLinkOpener links;
    // Forty more than the window holds, so exactly the first forty must fall out and be counted as
    // dropped.
    const size_t asked = LinkOpener::kKept + 40;
    for (size_t i = 0; i < asked; ++i) links.Open("https://example.com/" + std::to_string(i));
    EXPECT_EQ(links.History().size(), LinkOpener::kKept);
    // The window drops from the old end: numbering starts at 0, so the newest link ends in asked -
    // 1.
    EXPECT_EQ(links.History().back().url, "https://example.com/" + std::to_string(asked - 1));
    auto report = nlohmann::json::parse(links.Json());
    EXPECT_EQ(report["dropped"], 40);
    EXPECT_EQ(report["links"].size(), LinkOpener::kKept);

    RecordingShareSheet shares;
    for (size_t i = 0; i < RecordingShareSheet::kKept + 3; ++i)
        shares.Open({.subject = std::to_string(i)}, {});
    EXPECT_EQ(shares.Requests().size(), RecordingShareSheet::kKept);
    report = nlohmann::json::parse(shares.Json());
    // Subjects run from 0 to kKept + 2, which makes kKept + 3 shares: three are dropped and the
    // last one reported is kKept + 2.
    EXPECT_EQ(report["dropped"], 3);
    EXPECT_EQ(report["shares"].back()["subject"], std::to_string(RecordingShareSheet::kKept + 2));
}

}  // namespace
}  // namespace vel
