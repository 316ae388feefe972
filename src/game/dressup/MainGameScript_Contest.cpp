// The contest: the win score of each contest, completing the look, the countdown that reveals the
// opponent, the count category by category, the opponent's score, the staging of winner and loser,
// and the coins.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "game/ads/AdsInappManager.h"
#include "game/contest/ScoreCard.h"
#include "game/dressup/ItemScoreScript.h"
#include "game/dressup/LookAccess.h"
#include "game/dressup/LookHistory.h"
#include "game/dressup/MainGameScript.h"
#include "game/services/AudioMangr.h"
#include "game/services/Coins.h"
#include "game/services/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace vel::game {

namespace {
using M = MainGameScript;

constexpr int32_t kWinCoins = 500;
constexpr int32_t kLossCoins = 250;
constexpr float kSparkleStep = 0.1f;  // world units a frame

void Show(const Ref<SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

// X + (T - X) * f on position and local scale.
void GlideTo(SceneObject* o, Vec3 position, Vec3 scale, float f) {
    if (!o) return;
    const Vec3 p = o->position();
    o->SetPosition(p + (position - p) * f);
    const Vec3 s = o->localScale();
    o->SetLocalScale(s + (scale - s) * f);
}

void GlideTo(SceneObject* o, const SceneObject* marker, float f) {
    if (marker) GlideTo(o, marker->position(), marker->localScale(), f);
}

Text* FirstChildText(const Ref<SceneObject>& panel) {
    SceneObject* first = panel ? panel->GetChild(0) : nullptr;
    return first ? first->GetComponent<Text>() : nullptr;
}

// The categories after the eyebrows, in count order, with the mark that makes each one count
// (none: always counted).
struct CountedCategory {
    Ref<SceneObject> M::*container;
    bool M::*mark;
};
constexpr CountedCategory kCountOrder[] = {
    {&M::shoes, &M::shoesChanged},
    {&M::eyelashes, &M::eyelashesChanged},
    {&M::eyeballs, nullptr},
    {&M::dresses, nullptr},
    {&M::hair, nullptr},
    {&M::necklaces, &M::necklacesChanged},
    {&M::blushes, &M::blushesChanged},
    {&M::headbands, &M::headbandsChanged},
    {&M::bags, &M::bagsChanged},
    {&M::lipsticks, &M::lipsticksChanged},
};

}  // namespace

int32_t MainGameScript::WinScoreFor(int32_t played) {
    if (played <= 0) return 25;
    if (played <= 3) return 35;
    if (played <= 6) return 45;
    if (played <= 9) return 50;
    if (played <= 12) return 55;
    if (played <= 15) return 60;
    if (played <= 18) return 65;
    return 70;
}

void MainGameScript::CountContest() {
    // Every creation of the scene is one more contest: a first one, a rematch or a restart.
    const int32_t played = PlayerPrefs::GetInt(PrefKeys::PlayingFirstTime);
    winScore = WinScoreFor(played);
    PlayerPrefs::SetInt(PrefKeys::PlayingFirstTime, SaturatingAdd(played, 1));
    counted_.reserve(std::size(kCountOrder) + 1);
}

SceneObject* MainGameScript::OpponentHolder() const {
    if (computerCharacters.empty() || !computerCharacters.front()) return nullptr;
    return computerCharacters.front()->parent();
}

void MainGameScript::CompleteGame() {
    completed_ = true;
    LookHistory::LookCompleted();
    RequestInterstitial();
    finalizeCharacter = true;
    Show(completeBackground, true);
    Show(dressupPanel, false);
    Show(makeupPanel, false);
    Show(finalizePanel, false);
    Show(completePanel, true);
    StartRoutine(RevealOponent());
    Show(playerTag, true);
}

Routine MainGameScript::RevealOponent() {
    Show(waitPanel, true);
    Text* label = FirstChildText(waitPanel);
    // The interstitial asked for at completion first covers the screen with its loading picture for a
    // moment, then the ad holds the game still: the countdown starts once the screen is the game's again,
    // so the player sees all of it. (The ad goes up in a routine of this very frame, holding the game
    // from the next: held now, the countdown waits too.)
    while (AdPictureCoversScreen() || Engine::Current().Held()) co_await NextFrame();
    for (int counter = 4; counter >= 0; --counter) {
        if (label) label->SetPlainText("00:0" + std::to_string(counter));
        AudioMangr::PlayTimeCounterSound();
        co_await WaitSeconds(1);
    }
    Show(oponentTag, true);
    Show(waitPanel, false);
    for (const auto& character : computerCharacters) Show(character, false);
    if (!computerCharacters.empty()) {
        const int pick = Random::Range(0, static_cast<int>(computerCharacters.size()) - 1);
        Show(computerCharacters[static_cast<size_t>(pick)], true);
    }
    if (SceneObject* holder = OpponentHolder()) holder->SetActive(true);
    if (oponentEntryParticles) oponentEntryParticles->Play();
    AudioMangr::PlayPositiveSound();
    StartRoutine(CountScore());
}

void MainGameScript::StartCountingScore(SceneObject* container) {
    if (!container) return;
    for (size_t i = 0; i < container->childCount(); ++i) {
        SceneObject* item = container->GetChild(i);
        if (!item->activeSelf()) continue;
        if (const auto* score = item->GetComponent<ItemScoreScript>())
            totalScore = SaturatingAdd(totalScore, score->score);
        AudioMangr::PlayGlitterSound();
        if (countParticles) {
            countParticles->object()->SetPosition(item->position());
            countParticles->object()->SetActive(true);
            countParticles->Play();
        }
        countScore = true;
    }
}

void MainGameScript::CountCategory(int order, SceneObject* container) {
    const int32_t before = totalScore;
    StartCountingScore(container);
    counted_.emplace_back(order, totalScore - before);
}

Routine MainGameScript::CountScore() {
    auto showScore = [this] {
        if (scoreText) scoreText->SetPlainText(std::to_string(totalScore));
    };
    CountCategory(0, eyebrows.get());
    co_await WaitSeconds(1);
    showScore();
    for (size_t i = 0; i < std::size(kCountOrder); ++i) {
        const CountedCategory& c = kCountOrder[i];
        if (c.mark && !(this->*c.mark)) continue;
        CountCategory(static_cast<int>(i) + 1, (this->*c.container).get());
        co_await WaitSeconds(1);
        showScore();
    }

    // The outcome is the player's total against the win score; the opponent's score is drawn to fit.
    if (countParticles) countParticles->object()->SetActive(false);
    const int32_t lossScore = Random::Range(winScore, 99);
    const bool won = totalScore >= winScore;
    const int32_t opponent = won ? Random::Range(totalScore - 10, totalScore - 2) : lossScore;
    for (int32_t n = 0; n <= opponent; ++n) {
        if (oponentScoreText) oponentScoreText->SetPlainText(std::to_string(n));
        AudioMangr::PlayTimeCounterSound();
        co_await WaitSeconds(0.05);
    }
    if (opponent < 0 && oponentScoreText) oponentScoreText->SetPlainText(std::to_string(opponent));

    for (const auto& dress : dressesArray) {
        if (!dress || !dress->activeInHierarchy()) continue;
        if (auto* look = dress->GetComponent<SpriteRenderer>()) look->sortingOrder = won ? -1 : -5;
    }
    win = true;
    if (won)
        AudioMangr::PlayVictorSound();
    else
        AudioMangr::PlayFailSound();
    const int32_t credited = CreditCoins(won ? kWinCoins : kLossCoins);
    if (scoreCard) scoreCard->Show(counted_, {totalScore, winScore, opponent, credited});
    RequestInterstitial();
    co_await WaitSeconds(2);
    if (winnerParticles) winnerParticles->object()->SetActive(true);
}

int32_t MainGameScript::CreditCoins(int32_t coins) {
    // Both keys change in this one frame, so the end-of-frame save writes them together: a kill at
    // any moment leaves the store from before the contest or from after it. The balance stops at the
    // largest stored integer instead of wrapping round to a negative one.
    const int32_t before = PlayerPrefs::GetInt(PrefKeys::TotalCash);
    const int32_t after = SaturatingAdd(before, coins);
    PlayerPrefs::SetInt(PrefKeys::TotalCash, after);
    PlayerPrefs::SetInt(PrefKeys::FirstTime, 1);
    return static_cast<int32_t>(static_cast<int64_t>(after) - before);
}

void MainGameScript::UpdateContest() {
    const float f = Clamp01(lerpTime * static_cast<float>(Time::Delta()));
    if (finalizeCharacter && playerCharacter && playerCharacterFinalizeLocation) {
        GlideTo(playerCharacter.get(), playerCharacterFinalizeLocation.get(), f);
        if ((playerCharacter->position() - playerCharacterFinalizeLocation->position()).Length() < 0.01f)
            finalizeCharacter = false;
    }
    if (win && PlayerWin) StageCharacters();
    if (!PlayerWin) ReturnToDefault();
    if (countScore) FlySparkle();
}

void MainGameScript::StageCharacters() {
    const float f = Clamp01(lerpTime * static_cast<float>(Time::Delta()));
    SceneObject* holder = OpponentHolder();
    if (totalScore >= winScore) {
        GlideTo(playerCharacter.get(), winnerLocation.get(), f);
        GlideTo(holder, oponentLoserLocation.get(), f);
    } else {
        GlideTo(holder, winnerLocation.get(), f);
        GlideTo(playerCharacter.get(), playerLoserLocation.get(), f);
    }
}

void MainGameScript::ReturnToDefault() {
    if (PlayerWin) return;
    const float f = Clamp01(LerpBack * static_cast<float>(Time::Delta()));
    // After a loss the markers' world positions are the targets; after a win their local positions
    // are read as world positions (the same places while the markers hang from an unmoved parent).
    const bool lost = totalScore < winScore;
    auto target = [lost](const SceneObject* marker) {
        return lost ? marker->position() : marker->localPosition();
    };
    if (playerCharacter && playerCharacterFinalizeLocation)
        GlideTo(playerCharacter.get(), target(playerCharacterFinalizeLocation.get()),
                playerCharacterFinalizeLocation->localScale(), f);
    if (OpponentInitialPosition && OpponentTargetPosition)
        GlideTo(OpponentInitialPosition.get(), target(OpponentTargetPosition.get()),
                OpponentTargetPosition->localScale(), f);
}

void MainGameScript::FlySparkle() {
    Camera* camera = Camera::Main();
    if (!countParticles || !scoreText || !camera) return;
    // The score label lives on the screen: its position is a screen point.
    const Vec3 target = camera->ScreenToWorldPoint(scoreText->object()->position()) + Vec3{0, 0, 10};
    SceneObject* sparkle = countParticles->object();
    const Vec3 p = sparkle->position();
    const Vec3 d = target - p;
    const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
    if (squared == 0 || squared <= kSparkleStep * kSparkleStep)
        sparkle->SetPosition(target);
    else
        sparkle->SetPosition(p + d * (kSparkleStep / std::sqrt(squared)));
}

void MainGameScript::Inspect(StateReport& out) const {
    out.Set("winScore", static_cast<double>(winScore));
    out.Set("totalScore", static_cast<double>(totalScore));
    for (const auto& [name, mark] : {std::pair{"shoesChanged", shoesChanged},
                                     {"eyelashesChanged", eyelashesChanged},
                                     {"necklacesChanged", necklacesChanged},
                                     {"blushesChanged", blushesChanged},
                                     {"headbandsChanged", headbandsChanged},
                                     {"bagsChanged", bagsChanged},
                                     {"lipsticksChanged", lipsticksChanged},
                                     {"eyebrowsChanged", eyebrowsChanged}})
        out.Set(name, mark);
    out.Set("finalizeCharacter", finalizeCharacter);
    out.Set("countScore", countScore);
    out.Set("win", win);
    out.Set("PlayerWin", PlayerWin);
    out.Set("opponentRequestRematch", opponentRequestRematch);
    InspectLook(CurrentLook(), out);
}

}  // namespace vel::game
