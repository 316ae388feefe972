#include "game/contest/ContestRules.h"

#include "platform/core/Random.h"

namespace vel::game {

int32_t ContestRules::WinScoreFor(int32_t played) {
    if (played <= 0) return 25;
    if (played <= 3) return 35;
    if (played <= 6) return 45;
    if (played <= 9) return 50;
    if (played <= 12) return 55;
    if (played <= 15) return 60;
    if (played <= 18) return 65;
    return 70;
}

ContestRules::Outcome ContestRules::Decide(int32_t total, int32_t winScore) {
    // The rival's winning score is drawn whatever the outcome, so the draws that follow are the same.
    const int32_t winningRival = Random::Range(winScore, kHighestRivalScore);
    Outcome o;
    o.won = total >= winScore;
    o.rival =
        o.won ? Random::Range(total - kRivalBelowWinnerMost, total - kRivalBelowWinnerLeast) : winningRival;
    o.prize = o.won ? kWinCoins : kLossCoins;
    return o;
}

}  // namespace vel::game
