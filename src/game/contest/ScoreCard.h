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

// The result stage's score card: each category the count added up, with the points it added, the
// total, the score that was needed to win and the coins the contest credited. The scene gives the category
// names (in count order: eyebrows, shoes, eyelashes, eyes, dresses, hair, necklaces, blushes, headbands,
// bags, lipsticks) and the labels; the card stays hidden until Show.
class ScoreCard : public Component {
  public:
    static void Describe(Schema<ScoreCard>& s);

    std::vector<std::string> categoryNames;
    Ref<Text> names;   // one category a line
    Ref<Text> points;  // its points, on the same lines
    Ref<Text> totalText, winScoreText;
    Ref<Text> coinsText;  // "+500 coins": what the balance actually grew by

    // `rows`: (category position in count order, points added), in the order they were counted.
    // `coins`: the credit the contest made (less than the prize when the balance was near its top).
    void Show(const std::vector<std::pair<int, int32_t>>& rows, int32_t total, int32_t winScore,
              int32_t coins);
};

}  // namespace vel::game
