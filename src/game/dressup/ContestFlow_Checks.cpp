// What the contest expects of the scene beyond its required fields, reported by the content check.

#include <string>
#include <utility>

#include "game/dressup/ContestFlow.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace vel::game {

namespace {
// Searches depth first, the object itself before its children, and stops at the first label found.
// A null object counts as having none.
bool HasTextBelow(const SceneObject* o) {
    if (!o) return false;
    if (o->GetComponent<Text>()) return true;
    for (const auto& child : o->children()) {
        if (HasTextBelow(child.get())) return true;
    }
    return false;
}
}  // namespace

void ContestFlow::Check(ContentCheck& r) const {
    // An empty list gets this one message, as the loop below then has nothing to visit.
    if (computerCharacters.empty()) r.Fail("computerCharacters needs at least one character");
    for (size_t i = 0; i < computerCharacters.size(); ++i) {
        const auto& character = computerCharacters[i];
        if (!character) {
            r.Fail("computerCharacters[" + std::to_string(i) + "] is not set");
        } else if (!character->parent() || (computerCharacters.front() &&
                                            character->parent() != computerCharacters.front()->parent())) {
            r.Fail("computerCharacters[" + std::to_string(i) +
                   "] must share one parent with the others: the holder that the staging moves");
        }
    }
    // The countdowns write into the first child's label.
    for (const auto& [name, panel] :
         {std::pair{"waitPanel", waitPanel.get()}, std::pair{"rematchWaitPanel", rematchWaitPanel.get()}}) {
        // Unset panels pass without a message. The label must sit on the first child itself, so
        // one nested deeper fails here, unlike in the bubbles below.
        if (panel && (!panel->GetChild(0) || !panel->GetChild(0)->GetComponent<Text>()))
            r.Fail(std::string(name) + " needs a text label on its first child: the countdown");
    }
    for (const auto& [name, bubble] : {std::pair{"playerDialogue", playerDialogue.get()},
                                       std::pair{"playerWinDialogue", playerWinDialogue.get()},
                                       std::pair{"opponentDialogue", opponentDialogue.get()},
                                       std::pair{"opponentWinDialogue", opponentWinDialogue.get()}}) {
        // Any depth will do, matching FirstText, which looks through the whole subtree for the
        // label to write the request into.
        if (bubble && !HasTextBelow(bubble))
            r.Fail(std::string(name) + " needs a text label: the bubble's words");
    }
}

}  // namespace vel::game
