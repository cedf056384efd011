#include <algorithm>
#include <set>

#include "core/game.h"
#include "platform/files.h"

namespace cupid {

std::string Game::progress_path() const { return join_path(user_data_dir_, "cupid_progress.json"); }

void Game::_load_progress() {
  true_ending_unlocked = false;
  unlocked_endings.clear();
  auto text = read_file(progress_path());
  if (!text) return;
  auto parsed = parse_value(*text);
  if (!parsed || !parsed->is_object()) return;
  true_ending_unlocked = bool_of(*parsed, "true_ending_unlocked");
  std::set<std::string> seen;  // a long list must not cost a search per entry
  for (const Value& id : list_of(*parsed, "unlocked_endings")) {
    std::string name = to_text(id);
    if (!name.empty() && seen.insert(name).second) unlocked_endings.push_back(std::move(name));
  }
}

void Game::_save_progress() const {
  Value out = Value::object();
  out["true_ending_unlocked"] = true_ending_unlocked;
  out["unlocked_endings"] = unlocked_endings;
  // Atomic replacement: a crash mid-write never loses the collection.
  replace_file_atomically(progress_path(), dump_value(out, 2));
}

void Game::reset_progress() {
  true_ending_unlocked = false;
  unlocked_endings.clear();
  pending_new_ending.clear();
  delete_file(progress_path());
}

}  // namespace cupid
