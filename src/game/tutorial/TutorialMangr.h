#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace vel::game {

// The tutorial dress-up scene's guide: holds the step overlays of the guided first contest (the scene
// shows and hides them from its own buttons; this component never does) and dresses the tutorial
// character from the tutorial's own item buttons, where the catalogue builds none.
class TutorialMangr : public Component {
  public:
    static void Describe(Schema<TutorialMangr>& s);

    // The steps, in the order the guided contest takes them.
    Ref<SceneObject> dressupCategoryTutorial, dressSlideTutorial, dressPickTutorial, hairCategoryTutorial,
        hairPickTutorial, shoeCategoryTutorial, shoePickTutorial, makeUpCategoryTutorial, makeupSlideTutorial,
        lipstickPickTutorial, lipstickSlideTutorial, eyeBrowsPickTutorial, eyeBrowsSlideTutorial;
    // What the tutorial character can wear, one of each at a time.
    std::vector<Ref<SceneObject>> dresses, hair, bag;

    // Shows entry `i` of its list and hides the others: no sound, no score, no lock.
    void PickDress(int i);
    void PickHair(int i);
    void PickBag(int i);

  private:
    static void Wear(const std::vector<Ref<SceneObject>>& items, int i, const char* list);
};

}  // namespace vel::game
