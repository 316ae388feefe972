#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace vel {
class Text;
}

namespace vel::game {

// The result stage's score card: the outcome in words, each category the count added up with the
// points it added, the player's total beside the score that was needed to win and the rival's score,
// and the coins the contest credited. The scene gives the category names (in count order: eyebrows,
// shoes, eyelashes, eyes, dresses, hair, necklaces, blushes, headbands, bags, lipsticks), the two
// outcome titles and the labels; the card stays hidden until Show.
//
// The rows fill the first column (`names`, `points`) up to `rowsPerColumn` lines, then the second
// (`names2`, `points2`), so the longest card keeps readable lines inside the card.
class ScoreCard : public Component {
  public:
    static void Describe(Schema<ScoreCard>& s);

    std::vector<std::string> categoryNames;
    Ref<Text> names;   // one category a line
    Ref<Text> points;  // its points, on the same lines
    Ref<Text> names2, points2;
    int rowsPerColumn = 6;
    Ref<Text> totalText, winScoreText;
    Ref<Text> rivalText;  // the rival's final score
    Ref<Text> outcomeText;
    std::string winTitle;   // "You win!"
    std::string lossTitle;  // "Your rival wins"
    Ref<Text> coinsText;    // "+500 coins": what the balance actually grew by

    struct Outcome {
        int32_t total = 0;
        int32_t winScore = 0;
        int32_t rival = 0;
        int32_t coins = 0;  // the credit the contest made (less than the prize near the balance's top)
    };
    // `rows`: (category position in count order, points added), in the order they were counted.
    void Show(const std::vector<std::pair<int, int32_t>>& rows, const Outcome& outcome);
};

}  // namespace vel::game
