#pragma once
// How large a save is: the run state serialised with the keys and shapes of the save file, for
// a floor loop that writes files of that size while the game's own saving is not in yet.
#include <string>

#include "core/game.h"

namespace cupid::bench {

// The save text of the game's current run state.
std::string save_text_of(const Game& game);

// Starts a run and plays it under the random policy to the middle of its length; returns the
// save text there: the game's own save file when saving writes one, else save_text_of.
std::string mid_run_save_text(Game& game);

// Whether the game's save_game writes a file yet.
bool saving_writes(Game& game);

}  // namespace cupid::bench
