#include "core/game.h"
#include "platform/files.h"

namespace cupid {

std::string Game::save_path() const { return join_path(user_data_dir_, "cupid_save.json"); }

// Saving the run; until the save format lands, nothing is written and false says so.
bool Game::save_game() { return false; }

void Game::delete_save() { delete_file(save_path()); }

}  // namespace cupid
