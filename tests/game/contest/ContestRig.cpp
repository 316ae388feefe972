#include "ContestRig.h"

#include "game/contest/ScoreCard.h"
#include "game/dressup/MainGameScript.h"
#include "game/services/AudioMangr.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace vel::test {

using game::MainGameScript;

namespace {
SceneObject* Marker(Engine& engine, const std::string& name, SceneObject* parent, Vec3 at, float scale) {
    SceneObject* o = Make(engine, name, parent);
    o->SetLocalPosition(at);
    o->SetLocalScale({scale, scale, 1});
    return o;
}
Text* Label(Engine& engine, const std::string& name, SceneObject* parent, const std::string& text = "") {
    auto* t = engine.CreateObject(name, parent)->AddComponent<Text>();
    t->text = text;
    return t;
}
SceneObject* Bubble(Engine& engine, const std::string& name, SceneObject* parent) {
    SceneObject* b = Make(engine, name, parent, false);
    Label(engine, "Words", Make(engine, "Shape", b), name + " words");
    return b;
}
std::shared_ptr<AudioClip> Clip(const std::string& name) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->duration = 0.1;
    return c;
}
}  // namespace

ContestRig MakeContest(Engine& engine, const DressupRig& dressup) {
    ContestRig r;
    MainGameScript* g = dressup.game;
    SceneObject* root = engine.CreateRoot("Stage");
    g->playerCharacter = dressup.containers.at("dresses")->parent();
    g->playerCharacterFinalizeLocation = r.finalize = Marker(engine, "Finalize", root, {-1, -1, 0}, 0.6f);
    g->winnerLocation = r.winner = Marker(engine, "Winner", root, {0, 0.5f, 0}, 0.8f);
    g->playerLoserLocation = r.playerLoser = Marker(engine, "PlayerLoser", root, {-2, -2, 0}, 0.4f);
    g->oponentLoserLocation = r.opponentLoser = Marker(engine, "OpponentLoser", root, {2, -2, 0}, 0.4f);
    g->OpponentTargetPosition = r.opponentTarget = Marker(engine, "OpponentTarget", root, {1, -1, 0}, 0.6f);
    r.holder = Marker(engine, "Opponent", root, {3, 0, 0}, 0.6f);
    r.holder->SetActive(false);
    g->OpponentInitialPosition = r.holder;
    for (int i = 0; i < 3; ++i) {
        r.characters.push_back(Make(engine, "Rival" + std::to_string(i), r.holder, i == 0));
        g->computerCharacters.emplace_back(r.characters.back());
    }
    g->completeBackground = Make(engine, "CompleteBackground", root, false);
    g->completePanel = Make(engine, "CompletePanel", root, false);
    g->dressupPanel = Make(engine, "DressupPanel", root);
    g->makeupPanel = Make(engine, "MakeupPanel", root);
    g->finalizePanel = Make(engine, "FinalizePanel", root);
    g->waitPanel = r.waitPanel = Make(engine, "WaitPanel", root, false);
    r.countdown = Label(engine, "Countdown", r.waitPanel);
    g->scoreText = r.score = Label(engine, "Score", root, "0");
    g->oponentScoreText = r.opponentScore = Label(engine, "OpponentScore", root, "0");
    auto effect = [&](const std::string& name, bool active) {
        auto* e = Make(engine, name, root, active)->AddComponent<ParticleEffect>();
        e->count = 1;
        return e;
    };
    g->countParticles = r.count = effect("Count", false);
    g->oponentEntryParticles = r.entry = effect("Entry", true);
    g->winnerParticles = r.winnerEffect = effect("WinnerEffect", false);
    g->playerDialogue = r.playerDialogue = Bubble(engine, "PlayerDialogue", root);
    g->playerWinDialogue = r.playerWinDialogue = Bubble(engine, "PlayerWinDialogue", root);
    g->opponentDialogue = r.opponentDialogue = Bubble(engine, "OpponentDialogue", root);
    g->opponentWinDialogue = r.opponentWinDialogue = Bubble(engine, "OpponentWinDialogue", root);
    g->completeButtonsContainer = r.buttons = Make(engine, "Buttons", root);
    g->rematchButton = r.rematch = engine.CreateObject("Rematch", r.buttons)->AddComponent<vel::Button>();
    g->rematchWaitPanel = r.rematchWaitPanel = Make(engine, "RematchWait", root, false);
    r.rematchCountdown = Label(engine, "Countdown", r.rematchWaitPanel);
    g->loadingPanel = r.loadingPanel = Make(engine, "Loading", root, false);
    // The capture's controls: the preview shows its picture on its second child.
    g->mainControlsPanel = Make(engine, "CaptureControls", root, false);
    g->captureButton = Make(engine, "CaptureButton", g->mainControlsPanel.get());
    g->capturingPanel = Make(engine, "Capturing", root, false);
    g->capturedImageHolder = Make(engine, "Preview", root, false);
    Make(engine, "Frame", g->capturedImageHolder.get());
    Make(engine, "Picture", g->capturedImageHolder.get())->AddComponent<UiImage>();
    SceneObject* card = Make(engine, "ScoreCard", root, false);
    g->scoreCard = r.card = card->AddComponent<game::ScoreCard>();
    r.card->categoryNames = {"Brows",     "Shoes", "Lashes",    "Eyes", "Dresses", "Hair",
                             "Necklaces", "Blush", "Headbands", "Bags", "Lipstick"};
    r.card->names = r.cardNames = Label(engine, "Names", card);
    r.card->points = r.cardPoints = Label(engine, "Points", card);
    r.card->totalText = Label(engine, "Total", card);
    r.card->winScoreText = Label(engine, "Goal", card);
    r.card->coinsText = r.cardCoins = Label(engine, "Coins", card);
    return r;
}

ContestTest::ContestTest() {
    game::AudioMangr* sounds = game::AudioMangr::Instance();
    sounds->victory = Clip("victory");
    sounds->fail = Clip("fail");
    sounds->glitterSound = Clip("glitter");
    AddScene("MainMenu", [] {});
}

void ContestTest::LoadContest() {
    if (!content.HasScene("MainGame")) {
        auto tmpl = AddItemButtonTemplate(content, 100);
        AddScene("MainGame", [this, tmpl] {
            rig = MakeDressup(engine, tmpl, catalogue);
            stage = MakeContest(engine, rig);
            ++loads;
        });
    }
    LoadScene("MainGame");
}

std::string BubbleText(SceneObject* bubble) {
    return bubble->GetChild(0)->GetChild(0)->GetComponent<Text>()->text;
}

}  // namespace vel::test
