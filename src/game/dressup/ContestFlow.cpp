// The contest: the win score of each contest, completing the look, the countdown that reveals the
// opponent, the count category by category, the opponent's score, the staging of winner and loser,
// and the coins.

#include "game/dressup/ContestFlow.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "game/ads/AdsInappManager.h"
#include "game/contest/ContestRules.h"
#include "game/contest/ScoreCard.h"
#include "game/dressup/ItemScoreScript.h"
#include "game/services/AudioMangr.h"
#include "game/services/Coins.h"
#include "game/services/PrefKeys.h"
#include "game/services/SceneParts.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace vel::game {

namespace {
constexpr float kSparkleStep = 0.1f;  // world units a frame

// The contest's pace and its drawn numbers.
constexpr int kCountdownFrom = 4;            // the reveal counts "00:04" down to "00:00"
constexpr double kCountdownTick = 1;         // seconds each countdown number shows
constexpr double kCategoryCountPause = 1;    // seconds between counted categories
constexpr double kOpponentCountTick = 0.05;  // seconds between the opponent's counted points
constexpr double kWinnerEffectAfter = 2;     // seconds from the outcome to the winner's effect
// The winning player's dress is drawn in front of the rival, the losing one's behind.
constexpr int kWinnerDressOrder = -1;
constexpr int kLoserDressOrder = -5;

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

}  // namespace

void ContestFlow::Begin() {
    // Every creation of the scene is one more contest: a first one, a rematch or a restart.
    const int32_t played = PlayerPrefs::GetInt(PrefKeys::PlayingFirstTime);
    winScore = ContestRules::WinScoreFor(played);
    PlayerPrefs::SetInt(PrefKeys::PlayingFirstTime, SaturatingAdd(played, 1));
    counted_.reserve(scene_.categories.size());
}

SceneObject* ContestFlow::OpponentHolder() const {
    if (computerCharacters.empty() || !computerCharacters.front()) return nullptr;
    return computerCharacters.front()->parent();
}

void ContestFlow::Complete() {
    completed_ = true;
    RequestInterstitial();
    finalizeCharacter = true;
    Show(completeBackground, true);
    Show(dressupPanel, false);
    Show(makeupPanel, false);
    Show(finalizePanel, false);
    Show(completePanel, true);
    scene_.host.StartRoutine(RevealOponent());
    Show(scene_.playerTag, true);
}

Routine ContestFlow::RevealOponent() {
    Show(waitPanel, true);
    Text* label = FirstChildText(waitPanel);
    // The interstitial asked for at completion first covers the screen with its loading picture for a
    // moment, then the ad holds the game still: the countdown starts once the screen is the game's again,
    // so the player sees all of it. (The ad goes up in a routine of this very frame, holding the game
    // from the next: held now, the countdown waits too.)
    while (AdPictureCoversScreen() || Engine::Current().Held()) co_await NextFrame();
    for (int counter = kCountdownFrom; counter >= 0; --counter) {
        if (label) label->SetPlainText("00:0" + std::to_string(counter));
        AudioMangr::PlayTimeCounterSound();
        co_await WaitSeconds(kCountdownTick);
    }
    Show(scene_.oponentTag, true);
    Show(waitPanel, false);
    for (const auto& character : computerCharacters) Show(character, false);
    if (!computerCharacters.empty()) {
        const int pick = Random::Range(0, static_cast<int>(computerCharacters.size()) - 1);
        Show(computerCharacters[static_cast<size_t>(pick)], true);
    }
    if (SceneObject* holder = OpponentHolder()) holder->SetActive(true);
    if (oponentEntryParticles) oponentEntryParticles->Play();
    AudioMangr::PlayPositiveSound();
    scene_.host.StartRoutine(CountScore());
}

void ContestFlow::StartCountingScore(SceneObject* container) {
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

void ContestFlow::CountCategory(int order, SceneObject* container) {
    const int32_t before = totalScore;
    StartCountingScore(container);
    counted_.emplace_back(order, totalScore - before);
}

Routine ContestFlow::CountScore() {
    auto showScore = [this] {
        if (scoreText) scoreText->SetPlainText(std::to_string(totalScore));
    };
    const std::span<const WardrobeCategory> table = scene_.table;
    const std::vector<CategoryParts>& categories = scene_.categories;
    for (const size_t c : CountOrder(table)) {
        if (table[c].scoring == Scoring::WhenPicked && !categories[c].picked) continue;
        CountCategory(table[c].countOrder, categories[c].container.get());
        co_await WaitSeconds(kCategoryCountPause);
        showScore();
    }

    // The outcome is the player's total against the win score; the opponent's score is drawn to fit.
    if (countParticles) countParticles->object()->SetActive(false);
    const ContestRules::Outcome outcome = ContestRules::Decide(totalScore, winScore);
    const bool won = outcome.won;
    const int32_t opponent = outcome.rival;
    for (int32_t n = 0; n <= opponent; ++n) {
        if (oponentScoreText) oponentScoreText->SetPlainText(std::to_string(n));
        AudioMangr::PlayTimeCounterSound();
        co_await WaitSeconds(kOpponentCountTick);
    }
    if (opponent < 0 && oponentScoreText) oponentScoreText->SetPlainText(std::to_string(opponent));

    for (const auto& dress : categories[static_cast<size_t>(CategoryId::Dresses)].items) {
        if (!dress || !dress->activeInHierarchy()) continue;
        if (auto* look = dress->GetComponent<SpriteRenderer>())
            look->sortingOrder = won ? kWinnerDressOrder : kLoserDressOrder;
    }
    win = true;
    if (won)
        AudioMangr::PlayVictorSound();
    else
        AudioMangr::PlayFailSound();
    const int32_t credited = CreditPrize(outcome.prize);
    if (scoreCard) scoreCard->Show(counted_, {totalScore, winScore, opponent, credited});
    RequestInterstitial();
    co_await WaitSeconds(kWinnerEffectAfter);
    if (winnerParticles) winnerParticles->object()->SetActive(true);
}

int32_t ContestFlow::CreditPrize(int32_t coins) {
    // Both keys change in this one frame, so the end-of-frame save writes them together: a kill at
    // any moment leaves the store from before the contest or from after it.
    const int32_t credited = CreditCoins(coins);
    PlayerPrefs::SetInt(PrefKeys::FirstTime, 1);
    return credited;
}

void ContestFlow::Update(double dt) {
    const float f = Clamp01(scene_.glideRate * static_cast<float>(dt));
    if (finalizeCharacter && playerCharacter && playerCharacterFinalizeLocation) {
        GlideTo(playerCharacter.get(), playerCharacterFinalizeLocation.get(), f);
        if ((playerCharacter->position() - playerCharacterFinalizeLocation->position()).Length() < 0.01f)
            finalizeCharacter = false;
    }
    if (win && PlayerWin) StageCharacters(dt);
    if (!PlayerWin) ReturnToDefault(dt);
    if (countScore) FlySparkle();
}

void ContestFlow::StageCharacters(double dt) {
    const float f = Clamp01(scene_.glideRate * static_cast<float>(dt));
    SceneObject* holder = OpponentHolder();
    if (totalScore >= winScore) {
        GlideTo(playerCharacter.get(), winnerLocation.get(), f);
        GlideTo(holder, oponentLoserLocation.get(), f);
    } else {
        GlideTo(holder, winnerLocation.get(), f);
        GlideTo(playerCharacter.get(), playerLoserLocation.get(), f);
    }
}

void ContestFlow::ReturnToDefault(double dt) {
    if (PlayerWin) return;
    const float f = Clamp01(LerpBack * static_cast<float>(dt));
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

void ContestFlow::FlySparkle() {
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

}  // namespace vel::game
