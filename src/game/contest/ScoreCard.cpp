/*
 * Fills the contest's result card: a line for each counted category with its points, then the
 * total, the win score, the rival's score, the outcome and the coins. Describe lists the fields a
 * scene supplies and checks that they fit together; Show turns them and the given result into text
 * and then makes the card visible. Names and points are separate labels that match line by line,
 * so both must get the same number of lines.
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
        .Field("names2", &ScoreCard::names2)
        .Field("points2", &ScoreCard::points2)
        .Field("rowsPerColumn", &ScoreCard::rowsPerColumn)
        .Field("totalText", &ScoreCard::totalText)
        .Required()
        .Field("winScoreText", &ScoreCard::winScoreText)
        .Required()
        .Field("rivalText", &ScoreCard::rivalText)
        .Field("outcomeText", &ScoreCard::outcomeText)
        .Field("winTitle", &ScoreCard::winTitle)
        .Field("lossTitle", &ScoreCard::lossTitle)
        .Field("coinsText", &ScoreCard::coinsText)
        .Required();
    s.Check([](const ScoreCard& c, ContentCheck& r) {
        const size_t categories = c.categoryNames.size();
        if (categories != 11)
            r.Fail("categoryNames has " + std::to_string(categories) +
                   " names; the count goes over 11 categories");
        if (c.rowsPerColumn < 1) r.Fail("rowsPerColumn must be at least 1");
        if (static_cast<bool>(c.names2) != static_cast<bool>(c.points2))
            r.Fail("names2 and points2 go together: the second column needs both");
        // points2 need not be tested, as a mismatch is reported above. With two columns, 6 rows
        // each hold 12 and pass; 5 each hold 10, too few for 11 categories.
        const size_t columns = c.names2 ? 2 : 1;
        // The first test keeps a negative number from turning into a huge size_t.
        if (c.rowsPerColumn >= 1 && static_cast<size_t>(c.rowsPerColumn) * columns < categories)
            r.Fail("the card's columns hold " + std::to_string(c.rowsPerColumn * static_cast<int>(columns)) +
                   " rows; the longest count has " + std::to_string(categories));
        if (c.outcomeText && (c.winTitle.empty() || c.lossTitle.empty()))
            r.Fail("an outcome label needs both winTitle and lossTitle");
    });
}
VEL_REGISTER(ScoreCard);

// Rows appear in the order given. A total equal to the win score counts as a win.
void ScoreCard::Show(const std::vector<std::pair<int, int32_t>>& rows, const Outcome& outcome) {
    std::string nameLines[2], pointLines[2];
    // Without a complete second column, every row goes into the first.
    const size_t perColumn =
        names2 && points2 && rowsPerColumn > 0 ? static_cast<size_t>(rowsPerColumn) : rows.size();
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& [category, added] = rows[i];
        // With 6 per column, rows 0 to 5 go left and the rest right; extra rows lengthen the
        // second column rather than being dropped.
        const size_t column = i < perColumn ? 0 : 1;
        // The break goes before a row, not after it, so no label ends in an empty line.
        if (!nameLines[column].empty()) {
            nameLines[column] += '\n';
            pointLines[column] += '\n';
        }
        // The sign is tested before the cast. An unknown category shows "?" and keeps its points.
        const bool named = category >= 0 && static_cast<size_t>(category) < categoryNames.size();
        nameLines[column] += named ? categoryNames[static_cast<size_t>(category)] : "?";
        // A negative number brings its own sign: 5 gives "+5", 0 gives "+0", -3 gives "-3".
        pointLines[column].append(added >= 0 ? "+" : "").append(std::to_string(added));
    }
    auto set = [](const Ref<Text>& label, const std::string& text) {
        if (label) label->SetPlainText(text);
    };
    set(names, nameLines[0]);
    set(points, pointLines[0]);
    set(names2, nameLines[1]);
    set(points2, pointLines[1]);
    set(totalText, std::to_string(outcome.total));
    set(winScoreText, std::to_string(outcome.winScore));
    set(rivalText, std::to_string(outcome.rival));
    set(outcomeText, outcome.total >= outcome.winScore ? winTitle : lossTitle);
    set(coinsText, std::string("+").append(std::to_string(outcome.coins)).append(" coins"));
    // Shown last, so the card does not appear with the texts of an earlier result.
    object()->SetActive(true);
}

}  // namespace vel::game
