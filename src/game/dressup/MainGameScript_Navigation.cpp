// Dress-up and make-up mode, the category and content panels, the back button and the camera glide
// (ModeCamera.h).

#include "game/dressup/MainGameScript.h"
#include "game/dressup/ModeCamera.h"
#include "game/dressup/RESETScroll.h"
#include "game/services/AudioMangr.h"
#include "platform/core/Log.h"
#include "platform/core/Shown.h"
#include "platform/core/Time.h"

namespace vel::game {

namespace {
// Looks at the object's own switch only, whatever its parents are; an unset reference counts as
// not shown.
bool ShownSelf(const Ref<SceneObject>& o) {
    return o && o->activeSelf();
}
bool Visible(const Ref<SceneObject>& o) {
    return o && o->activeInHierarchy();
}
}  // namespace

// Keeps one entry per category in table order, so an unset panel stays in the list as null and
// callers have to test for it.
std::vector<SceneObject*> MainGameScript::ContentPanels() const {
    std::vector<SceneObject*> panels;
    panels.reserve(categories.size());
    for (const CategoryParts& parts : categories) panels.push_back(parts.content.get());
    return panels;
}

// Follows a fixed path: first child, its first child, then that one's second child. It gives null
// as soon as a step is missing, so a panel laid out otherwise has no scroll reset.
RESETScroll* MainGameScript::ScrollResetOf(SceneObject* panel) {
    SceneObject* o = panel ? panel->GetChild(0) : nullptr;
    o = o ? o->GetChild(0) : nullptr;
    o = o ? o->GetChild(1) : nullptr;
    return o ? o->GetComponent<RESETScroll>() : nullptr;
}

// Sets one camera flag and clears the other without moving the camera; the next GlideCamera call
// reads them.
void MainGameScript::GotoDressup() {
    makeUpCamera = false;
    dressupCamera = true;
    HideAllContent();
    SetShown(makeupCategories, false);
    SetShown(dressupCategories, true);
    SetShown(gotoMakeupButton, true);
    SetShown(gotoDressupButton, false);
}

void MainGameScript::GotoMakeup() {
    makeUpCamera = true;
    dressupCamera = false;
    HideAllContent();
    SetShown(dressupCategories, false);
    SetShown(makeupCategories, true);
    SetShown(gotoDressupButton, true);
    SetShown(gotoMakeupButton, false);
}

void MainGameScript::DressupCamera() {
    makeUpCamera = false;
    dressupCamera = true;
}

void MainGameScript::MakeupCamera() {
    makeUpCamera = true;
    dressupCamera = false;
}

void MainGameScript::HideAllContent() {
    for (SceneObject* panel : ContentPanels()) {
        if (panel) panel->SetActive(false);
    }
}

void MainGameScript::GotoContent(SceneObject* content) {
    AudioMangr::PlayButtonSound();
    // Every list another one closes is closed and its scroll reset switched off, so that switching the
    // reset on again below scrolls the opened list back to its start, even if it was open already.
    const std::span<const WardrobeCategory> table = WardrobeCategories();
    for (size_t c = 0; c < table.size(); ++c) {
        SceneObject* panel = categories[c].content.get();
        if (!panel || !table[c].closedByOtherList) continue;
        panel->SetActive(false);
        if (RESETScroll* reset = ScrollResetOf(panel)) reset->SetEnabled(false);
    }
    // Tested only after the loop, so a missing panel still closes the other lists.
    if (!content) {
        Log::Error("GotoContent: no content panel given");
        return;
    }
    content->SetActive(true);
    if (RESETScroll* reset = ScrollResetOf(content)) reset->SetEnabled(true);
}

// Closes every content panel, where GotoContent spares the rows not marked closedByOtherList, and
// leaves the scroll resets alone.
void MainGameScript::GotoCatogries(SceneObject* category) {
    AudioMangr::PlayButtonSound();
    HideAllContent();
    if (category) category->SetActive(true);
}

void MainGameScript::BackButton() {
    if (ShownSelf(makeupCategories)) {
        SetShown(exitPanel, true);
        return;
    }
    // An open make-up list (the eye colour's among them) wins over an open dress-up one.
    const std::span<const WardrobeCategory> table = WardrobeCategories();
    // Mode is the outer loop, so table order cannot decide: with a dress-up list open at row 0 and
    // a make-up list at row 5, GotoMakeup runs.
    for (const Mode mode : {Mode::Makeup, Mode::Dressup}) {
        for (size_t c = 0; c < table.size(); ++c) {
            if (table[c].mode != mode || !Visible(categories[c].content)) continue;
            if (mode == Mode::Makeup)
                GotoMakeup();
            else
                GotoDressup();
            // Without this return, a closed dress-up list would fall through to the last line,
            // which sees the categories GotoDressup has just shown and goes on to make-up.
            return;
        }
    }
    if (ShownSelf(dressupCategories)) GotoMakeup();
}

// Make-up wins should both flags be set; with neither set the camera stays where it is.
void MainGameScript::GlideCamera() {
    const ModeCamera::Framing* target = makeUpCamera    ? &ModeCamera::kMakeup
                                        : dressupCamera ? &ModeCamera::kDressup
                                                        : nullptr;
    if (target && mainCamera) ModeCamera::Glide(*mainCamera, *target, lerpTime, Time::Delta());
}

}  // namespace vel::game
