/*
 * Registers the item's score and locked flag with the schema by name.
 */
#include "game/dressup/ItemScoreScript.h"

namespace vel::game {

void ItemScoreScript::Describe(Schema<ItemScoreScript>& s) {
    s.Field("score", &ItemScoreScript::score).Field("locked", &ItemScoreScript::locked);
}
VEL_REGISTER(ItemScoreScript);

}  // namespace vel::game
