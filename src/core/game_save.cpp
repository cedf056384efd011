#include "core/game.h"

namespace cupid {

// Saving the run; until the save format lands, nothing is written and false says so.
bool Game::save_game() { return false; }

}  // namespace cupid
