#include <algorithm>
#include <set>

#include "core/game.h"
#include "platform/files.h"

namespace cupid {

namespace {
constexpr const char* PROGRESS_PATH = "cupid_progress.json";
}  // namespace

std::string Game::progress_path() const { return join_path(user_data_dir_, PROGRESS_PATH); }

void Game::_load_progress() {
  // Read at start-up: the moment to clear what writes killed midway left behind.
  remove_orphaned_temporaries(user_data_dir_, {SAVE_PATH, PROGRESS_PATH, META_PATH});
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

void Game::_save_progress() {
  Value out = Value::object();
  out["true_ending_unlocked"] = true_ending_unlocked;
  out["unlocked_endings"] = unlocked_endings;
  // Atomic replacement: a crash mid-write never loses the collection.
  int error = 0;
  const bool ok = replace_file_atomically(progress_path(), dump_value(out, 2), &error);
  _progress_unsaved = !ok;
  _note_storage(ok, progress_path(), error);
}

void Game::reset_progress() {
  true_ending_unlocked = false;
  unlocked_endings.clear();
  pending_new_ending.clear();
  delete_file(progress_path());
}

}  // namespace cupid
