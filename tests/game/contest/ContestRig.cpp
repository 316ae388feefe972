/*
 * Builds the stage on which a finished look is judged and wires it into the dress-up component,
 * for the contest tests to run on. MakeContest needs a finished DressupRig, since it fills the
 * fields of that rig's game component, and it returns pointers to the same objects so tests can
 * watch what the game moves and shows. Each load of the scene builds both rigs anew and overwrites
 * the fixture's copies, so pointers taken before a load must not be used after it.
 */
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
// The game glides characters to a marker's place and size, so the scale matters as much as the
// position.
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
// Starts hidden. The nesting of bubble, shape and label is what BubbleText walks down, so the two
// change together.
SceneObject* Bubble(Engine& engine, const std::string& name, SceneObject* parent) {
    SceneObject* b = Make(engine, name, parent, false);
    Label(engine, "Words", Make(engine, "Shape", b), name + " words");
    return b;
}
// Tests count played sounds by this name, so it has to match the string they look for.
std::shared_ptr<AudioClip> Clip(const std::string& name) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->duration = 0.1;
    return c;
}
}  // namespace

// Most objects are stored twice, in the game's field and in the returned rig. Fields set without a
// rig member are reached by tests through the game component.
ContestRig MakeContest(Engine& engine, const DressupRig& dressup) {
    ContestRig r;
    MainGameScript* g = dressup.game;
    SceneObject* root = engine.CreateRoot("Stage");
    // The character is whatever holds the clothing containers; at() throws if the rig has no
    // dresses.
    g->contest.playerCharacter = dressup.containers.at("dresses")->parent();
    g->contest.playerCharacterFinalizeLocation = r.finalize =
        Marker(engine, "Finalize", root, {-1, -1, 0}, 0.6f);
    // The winner's place and the two losers' places differ in position and scale (0.8 against
    // 0.4), so a test can tell from where a character ends up who won.
    g->contest.winnerLocation = r.winner = Marker(engine, "Winner", root, {0, 0.5f, 0}, 0.8f);
    g->contest.playerLoserLocation = r.playerLoser = Marker(engine, "PlayerLoser", root, {-2, -2, 0}, 0.4f);
    g->contest.oponentLoserLocation = r.opponentLoser =
        Marker(engine, "OpponentLoser", root, {2, -2, 0}, 0.4f);
    g->contest.OpponentTargetPosition = r.opponentTarget =
        Marker(engine, "OpponentTarget", root, {1, -1, 0}, 0.6f);
    // Starts to the right of its target (x 3 against 1) and hidden, until the countdown ends and
    // the opponent is revealed.
    r.holder = Marker(engine, "Opponent", root, {3, 0, 0}, 0.6f);
    r.holder->SetActive(false);
    g->contest.OpponentInitialPosition = r.holder;
    for (int i = 0; i < 3; ++i) {
        // Only the first rival starts active. When the draw picks number 2, the test can then see
        // both that the third was switched on and that the first was switched off.
        r.characters.push_back(Make(engine, "Rival" + std::to_string(i), r.holder, i == 0));
        g->contest.computerCharacters.emplace_back(r.characters.back());
    }
    g->contest.completeBackground = Make(engine, "CompleteBackground", root, false);
    g->contest.completePanel = Make(engine, "CompletePanel", root, false);
    g->contest.dressupPanel = Make(engine, "DressupPanel", root);
    g->contest.makeupPanel = Make(engine, "MakeupPanel", root);
    g->contest.finalizePanel = Make(engine, "FinalizePanel", root);
    g->contest.waitPanel = r.waitPanel = Make(engine, "WaitPanel", root, false);
    // The countdown label has to be a child of the wait panel: the component's checks report a
    // panel without a text label, and a test detaches child 0 to provoke that.
    r.countdown = Label(engine, "Countdown", r.waitPanel);
    g->contest.scoreText = r.score = Label(engine, "Score", root, "0");
    g->contest.oponentScoreText = r.opponentScore = Label(engine, "OpponentScore", root, "0");
    // One particle is enough, as the tests ask only whether an effect is active or playing and
    // where it is.
    auto effect = [&](const std::string& name, bool active) {
        auto* e = Make(engine, name, root, active)->AddComponent<ParticleEffect>();
        e->count = 1;
        return e;
    };
    g->contest.countParticles = r.count = effect("Count", false);
    // The entry effect alone starts active; the other two are switched on by the game, the
    // winner's about two seconds after the outcome.
    g->contest.oponentEntryParticles = r.entry = effect("Entry", true);
    g->contest.winnerParticles = r.winnerEffect = effect("WinnerEffect", false);
    g->contest.playerDialogue = r.playerDialogue = Bubble(engine, "PlayerDialogue", root);
    g->contest.playerWinDialogue = r.playerWinDialogue = Bubble(engine, "PlayerWinDialogue", root);
    g->contest.opponentDialogue = r.opponentDialogue = Bubble(engine, "OpponentDialogue", root);
    g->contest.opponentWinDialogue = r.opponentWinDialogue = Bubble(engine, "OpponentWinDialogue", root);
    g->contest.completeButtonsContainer = r.buttons = Make(engine, "Buttons", root);
    g->contest.rematchButton = r.rematch =
        engine.CreateObject("Rematch", r.buttons)->AddComponent<vel::Button>();
    g->contest.rematchWaitPanel = r.rematchWaitPanel = Make(engine, "RematchWait", root, false);
    r.rematchCountdown = Label(engine, "Countdown", r.rematchWaitPanel);
    g->contest.loadingPanel = r.loadingPanel = Make(engine, "Loading", root, false);
    // The capture's controls: the preview shows its picture on its second child.
    g->capture.mainControlsPanel = Make(engine, "CaptureControls", root, false);
    g->capture.captureButton = Make(engine, "CaptureButton", g->capture.mainControlsPanel.get());
    g->capture.capturingPanel = Make(engine, "Capturing", root, false);
    g->capture.capturedImageHolder = Make(engine, "Preview", root, false);
    // Created before the picture on purpose: child order follows creation, and swapping these two
    // lines would put the frame where the picture is expected.
    Make(engine, "Frame", g->capture.capturedImageHolder.get());
    Make(engine, "Picture", g->capture.capturedImageHolder.get())->AddComponent<UiImage>();
    SceneObject* card = Make(engine, "ScoreCard", root, false);
    g->contest.scoreCard = r.card = card->AddComponent<game::ScoreCard>();
    // The card lists the counted categories in this order and leaves out the rest: a look with
    // nothing marked reads Brows, Eyes, Dresses, Hair. Moving a name would put it beside another
    // category's points.
    r.card->categoryNames = {"Brows",     "Shoes", "Lashes",    "Eyes", "Dresses", "Hair",
                             "Necklaces", "Blush", "Headbands", "Bags", "Lipstick"};
    r.card->names = r.cardNames = Label(engine, "Names", card);
    r.card->points = r.cardPoints = Label(engine, "Points", card);
    r.card->totalText = Label(engine, "Total", card);
    r.card->winScoreText = Label(engine, "Goal", card);
    r.card->coinsText = r.cardCoins = Label(engine, "Coins", card);
    return r;
}

// The base fixture is constructed first and has to have set up the sound manager, whose instance
// is used here without a null check.
ContestTest::ContestTest() {
    game::AudioMangr* sounds = game::AudioMangr::Instance();
    sounds->victory = Clip("victory");
    sounds->fail = Clip("fail");
    sounds->glitterSound = Clip("glitter");
    // An empty scene, so that leaving the contest for the menu has somewhere to go.
    AddScene("MainMenu", [] {});
}

void ContestTest::LoadContest() {
    // The builder is registered once and runs again on each load, so a second call gives a new
    // contest, as a rematch does, while stored preferences carry over.
    if (!content.HasScene("MainGame")) {
        auto tmpl = AddItemButtonTemplate(content, 100);
        // The builder reads the fixture's catalogue when it runs, so a change made before a load
        // takes effect in it. MakeDressup comes first because MakeContest works on its result.
        AddScene("MainGame", [this, tmpl] {
            rig = MakeDressup(engine, tmpl, catalogue);
            stage = MakeContest(engine, rig);
            ++loads;
        });
    }
    LoadScene("MainGame");
}

// Follows first children only and checks nothing on the way, so it fits bubbles made by Bubble(),
// whose label sits two levels down.
std::string BubbleText(SceneObject* bubble) {
    return bubble->GetChild(0)->GetChild(0)->GetComponent<Text>()->text;
}

}  // namespace vel::test
