#include "core/game.h"

namespace cupid {

// The weekly exam announcement; the exam rules arrive with the settlement.
void Game::_announce_exam() {}

}  // namespace cupid
