/*
 * Keeps one opener per World: setting another replaces the first, and OpenStore returns false
 * without a world or while the opener is empty.
 */
#include "game/services/StoreOpener.h"

#include "platform/core/World.h"

namespace vel::game {

namespace {
struct StorePart : WorldPart {
    std::function<void()> open;
};
}  // namespace

void SetStoreOpener(std::function<void()> open) {
    World::Current().Part<StorePart>().open = std::move(open);
}

bool OpenStore() {
    World* world = World::CurrentOrNull();
    if (!world || !world->Part<StorePart>().open) return false;
    world->Part<StorePart>().open();
    return true;
}

}  // namespace vel::game
