/*
 * Dresses the tutorial character from three separate lists and registers the tutorial's step
 * overlays with the schema. Each pick operation passes its own list and that list's name to Wear,
 * which checks the index, hides the whole list and shows the one chosen entry. No selection is
 * stored: what is worn is simply which objects are active.
 */
#include "game/tutorial/TutorialMangr.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace vel::game {

void TutorialMangr::Describe(Schema<TutorialMangr>& s) {
    using T = TutorialMangr;
    s.Field("dressupCategoryTutorial", &T::dressupCategoryTutorial)
        .Required()
        .Field("dressSlideTutorial", &T::dressSlideTutorial)
        .Required()
        .Field("dressPickTutorial", &T::dressPickTutorial)
        .Required()
        .Field("hairCategoryTutorial", &T::hairCategoryTutorial)
        .Required()
        .Field("hairPickTutorial", &T::hairPickTutorial)
        .Required()
        .Field("shoeCategoryTutorial", &T::shoeCategoryTutorial)
        .Required()
        .Field("shoePickTutorial", &T::shoePickTutorial)
        .Required()
        .Field("makeUpCategoryTutorial", &T::makeUpCategoryTutorial)
        .Required()
        .Field("makeupSlideTutorial", &T::makeupSlideTutorial)
        .Required()
        .Field("lipstickPickTutorial", &T::lipstickPickTutorial)
        .Required()
        .Field("lipstickSlideTutorial", &T::lipstickSlideTutorial)
        .Required()
        .Field("eyeBrowsPickTutorial", &T::eyeBrowsPickTutorial)
        .Required()
        .Field("eyeBrowsSlideTutorial", &T::eyeBrowsSlideTutorial)
        .Required()
        .Field("dresses", &T::dresses)
        .Required()
        .Field("hair", &T::hair)
        .Required()
        .Field("bag", &T::bag)
        .Required()
        .Op("PickDress", &T::PickDress)
        .Op("PickHair", &T::PickHair)
        .Op("PickBag", &T::PickBag)
        .Check([](const T& t, ContentCheck& r) {
            // The three lists share one loop, each paired with the name used in its message, so an
            // unset third dress is reported as "dresses[2] is not set". An empty list passes this
            // loop without a failure.
            for (const auto& [list, name] :
                 {std::pair{&t.dresses, "dresses"}, {&t.hair, "hair"}, {&t.bag, "bag"}}) {
                for (size_t i = 0; i < list->size(); ++i) {
                    if (!(*list)[i]) r.Fail(std::string(name) + "[" + std::to_string(i) + "] is not set");
                }
            }
        });
}
VEL_REGISTER(TutorialMangr);

// The index is checked before anything is hidden, so a bad pick logs an error and leaves the
// current item on. The negative test must come first, because -1 cast to size_t would be a huge
// number. With three bags, PickBag(1) hides bags 0 to 2 and then shows bag 1; dresses and hair are
// untouched.
void TutorialMangr::Wear(const std::vector<Ref<SceneObject>>& items, int i, const char* list) {
    if (i < 0 || static_cast<size_t>(i) >= items.size() || !items[static_cast<size_t>(i)]) {
        Log::Error(std::string("TutorialMangr: no ") + list + " entry " + std::to_string(i));
        return;
    }
    for (const auto& item : items) {
        if (item) item->SetActive(false);
    }
    // Shown last, so the chosen object ends up visible even if the list holds it twice.
    items[static_cast<size_t>(i)]->SetActive(true);
}

void TutorialMangr::PickDress(int i) {
    Wear(dresses, i, "dresses");
}
void TutorialMangr::PickHair(int i) {
    Wear(hair, i, "hair");
}
void TutorialMangr::PickBag(int i) {
    Wear(bag, i, "bag");
}

}  // namespace vel::game
