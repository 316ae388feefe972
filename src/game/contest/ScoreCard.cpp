/*
 * Turns the figures of a finished count into the card's label texts and then reveals the card.
 */
#include "game/contest/ScoreCard.h"

#include "platform/ui/Text.h"

namespace vel::game {

void ScoreCard::Describe(Schema<ScoreCard>& s) {
    s.Field("categoryNames", &ScoreCard::categoryNames)
        .Field("names", &ScoreCard::names)
        .Required()
        .Field("points", &ScoreCard::points)
        .Required()
        .Field("totalText", &ScoreCard::totalText)
        .Required()
        .Field("winScoreText", &ScoreCard::winScoreText)
        .Required()
        .Field("coinsText", &ScoreCard::coinsText)
        .Required();
    // The rows name a category by its position, so a missing name would shift or lose the ones
    // after it.
    s.Check([](const ScoreCard& c, ContentCheck& r) {
        if (c.categoryNames.size() != 11)
            r.Fail("categoryNames has " + std::to_string(c.categoryNames.size()) +
                   " names; the count goes over 11 categories");
    });
}
VEL_REGISTER(ScoreCard);

void ScoreCard::Show(const std::vector<std::pair<int, int32_t>>& rows, int32_t total, int32_t winScore,
                     int32_t coins) {
    std::string nameLines, pointLines;
    // Both columns get their line break together, which keeps each category beside its own points.
    for (const auto& [category, added] : rows) {
        if (!nameLines.empty()) {
            nameLines += '\n';
            pointLines += '\n';
        }
        // A position outside categoryNames is written as "?" rather than dropped, so its points
        // keep their line.
        const bool named = category >= 0 && static_cast<size_t>(category) < categoryNames.size();
        nameLines += named ? categoryNames[static_cast<size_t>(category)] : "?";
        // Only the plus needs adding: 15 becomes "+15", while -5 already carries its sign.
        pointLines.append(added >= 0 ? "+" : "").append(std::to_string(added));
    }
    if (names) names->SetPlainText(nameLines);
    if (points) points->SetPlainText(pointLines);
    if (totalText) totalText->SetPlainText(std::to_string(total));
    if (winScoreText) winScoreText->SetPlainText(std::to_string(winScore));
    if (coinsText) coinsText->SetPlainText(std::string("+").append(std::to_string(coins)).append(" coins"));
    // Comes last, so the card appears with its texts already filled in.
    object()->SetActive(true);
}

}  // namespace vel::game
