#pragma once

#include <cstdint>

namespace vel::game {

// The contest's rules apart from any scene: the score to reach, the rival's score drawn to fit the
// outcome, and the coins each outcome pays.
struct ContestRules {
    // The win score of a contest played after `played` earlier ones.
    static int32_t WinScoreFor(int32_t played);

    struct Outcome {
        bool won = false;
        int32_t rival = 0;  // the rival's final score
        int32_t prize = 0;  // the coins the outcome pays
    };
    // The outcome of a look that scored `total` against `winScore`, with the rival's score drawn from the
    // current engine's random draws (a losing rival a little below the player, a winning one from the
    // win score up).
    static Outcome Decide(int32_t total, int32_t winScore);

    static constexpr int32_t kWinCoins = 500;
    static constexpr int32_t kLossCoins = 250;
    static constexpr int32_t kHighestRivalScore = 99;  // a winning rival scores at most this
    static constexpr int32_t kRivalBelowWinnerMost =
        10;  // a losing rival scores this far below the player at most
    static constexpr int32_t kRivalBelowWinnerLeast = 2;  // ... and this far at least
};

}  // namespace vel::game
