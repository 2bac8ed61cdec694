/*
 * Defines the three names separately, so one can change without the others, though their text is
 * equal.
 */
#include "game/platform/GameIdentity.h"

namespace game {

const char* const GameIdentity::TITLE = "Lumenhold";
const char* const GameIdentity::ORGANIZATION = "Lumenhold";
const char* const GameIdentity::APPLICATION = "Lumenhold";

}  // namespace game
