#include "core/game.h"

namespace cupid {

// The daily spawning pass; the spawning rules arrive with the event definitions.
void Game::_spawn_events() {}

}  // namespace cupid
