// The result stage's score card in the game's own scene at the phone's size: the longest card (every
// category counted) keeps each row readable, inside the card and clear of the result buttons, and
// says the outcome in words.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "E2eFixture.h"
#include "game/contest/ScoreCard.h"
#include "platform/render/Draw.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace vel {
namespace {

// Shows the score card twice without playing a contest, once with a winning and once with a losing
// outcome, and measures the laid-out result. The scene is started, the result panel is switched on
// by hand, and the card is filled and laid out before its screen rectangles are read. Each text
// column must then lie inside the card, clear of the three buttons, and be drawn tall enough to
// read.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.x + inner.w <= outer.x + outer.w + 0.5f && inner.y + inner.h <= outer.y + outer.h + 0.5f;
}

// Strict comparison, so rectangles that only touch do not overlap: spans 0 to 10 and 10 to 20 give
// 10 > 10, which is false.
bool Overlap(const Rect& a, const Rect& b) {
    return std::min(a.x + a.w, b.x + b.w) > std::max(a.x, b.x) &&
           std::min(a.y + a.h, b.y + b.h) > std::max(a.y, b.y);
}

TEST_F(E2e, TheLongestScoreCardKeepsEveryRowReadableInsideItAndClearOfTheButtons) {
    Session run(*this, "MainGame");
    ASSERT_EQ(run.Run("prefs-set-int FirstTime 1\nframes 2\nexpect scene MainGame\n"), 0);
    Engine& engine = run.runtime.engine();
    Engine::Scope scope(engine);
    const std::string panel = "ResultCanvas/CompletePanel";
    engine.Find(panel)->SetActive(true);
    engine.Find(panel + "/CompleteButtons")->SetActive(true);
    auto* card = engine.Find(panel + "/ScoreCard")->GetComponent<game::ScoreCard>();
    ASSERT_NE(card, nullptr);
    std::vector<std::pair<int, int32_t>> rows;
    // Eleven rows of 12 add up to 132, the first number of the winning case below.
    for (int i = 0; i < 11; ++i) rows.emplace_back(i, 12);

    struct Case {
        game::ScoreCard::Outcome outcome;
        std::string title;
    };
    // The rows stay the same in both cases, so the change of title can only come from the outcome.
    for (const Case& c :
         {Case{{132, 70, 125, 500}, "You win!"}, Case{{40, 45, 88, 250}, "Your rival wins"}}) {
        SCOPED_TRACE(c.title);
        card->Show(rows, c.outcome);
        // Lays out at once, as no frame is stepped between filling the card and measuring it.
        UiSystem::Layout();
        EXPECT_EQ(card->outcomeText->text, c.title);
        EXPECT_EQ(card->rivalText->text, std::to_string(c.outcome.rival));
        const Rect cardRect = ScreenRectOf(engine, panel + "/ScoreCard");
        size_t shown = 0;
        for (Text* label : {card->names.get(), card->points.get(), card->names2.get(), card->points2.get()}) {
            ASSERT_NE(label, nullptr);
            const std::string& text = label->text;
            // Newlines separate rows, so five of them mean six lines; empty text has none.
            const size_t lines = text.empty() ? 0 : std::count(text.begin(), text.end(), '\n') + 1;
            // Only the name columns are counted, otherwise each row would count twice.
            if (label == card->names.get() || label == card->names2.get()) shown += lines;
            const Rect r = label->object()->GetComponent<RectTransform>()->screenRect();
            EXPECT_TRUE(Inside(r, cardRect)) << label->object()->Path();
            for (const char* button : {"RematchButton", "RestartButton", "MenuButton"})
                EXPECT_FALSE(Overlap(r, ScreenRectOf(engine, panel + "/CompleteButtons/" + button)))
                    << label->object()->Path() << " under " << button;
            // An empty column has no line height to check, and the division below would be by
            // zero.
            if (lines == 0) continue;
            // The drawn lines fit the label's height, each at least 30 pixels tall.
            const auto& picture = label->Rendered();
            ASSERT_TRUE(picture) << label->object()->Path();
            EXPECT_LE(picture->rect.h, r.h + 0.5f) << label->object()->Path();
            EXPECT_GE(picture->rect.h / static_cast<float>(lines), 30.0f) << label->object()->Path();
        }
        EXPECT_EQ(shown, rows.size());
    }
}

}  // namespace
}  // namespace vel
