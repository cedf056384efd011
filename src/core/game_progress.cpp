#include <algorithm>
#include <set>

#include "core/game.h"
#include "platform/files.h"

namespace cupid {

namespace {
constexpr const char* PROGRESS_PATH = "cupid_progress.json";

// The text form of each entry of a stored list, in order, without empties or repeats.
std::vector<std::string> distinct_ids(const Value& list) {
  std::vector<std::string> out;
  std::set<std::string> seen;  // a long list must not cost a search per entry
  for (const Value& id : list) {
    std::string name = to_text(id);
    if (!name.empty() && seen.insert(name).second) out.push_back(std::move(name));
  }
  return out;
}
}  // namespace

std::string Game::progress_path() const { return join_path(user_data_dir_, PROGRESS_PATH); }

void Game::_load_progress() {
  // Read at start-up: the moment to clear what writes killed midway left behind.
  remove_orphaned_temporaries(user_data_dir_, {SAVE_PATH, PROGRESS_PATH, META_PATH});
  true_ending_unlocked = false;
  unlocked_endings.clear();
  seen_skits.clear();
  skip_confirmed = false;
  auto text = read_file(progress_path());
  if (!text) return;
  auto parsed = parse_value(*text);
  if (!parsed || !parsed->is_object()) return;
  true_ending_unlocked = bool_of(*parsed, "true_ending_unlocked");
  unlocked_endings = distinct_ids(list_of(*parsed, "unlocked_endings"));
  // Files from before skits were marked have neither key: nothing seen, never asked.
  seen_skits = distinct_ids(list_of(*parsed, "seen_skits"));
  skip_confirmed = bool_of(*parsed, "skip_confirmed");
}

void Game::_save_progress() {
  Value out = Value::object();
  out["true_ending_unlocked"] = true_ending_unlocked;
  out["unlocked_endings"] = unlocked_endings;
  out["seen_skits"] = seen_skits;
  out["skip_confirmed"] = skip_confirmed;
  // Atomic replacement: a crash mid-write never loses the collection.
  int error = 0;
  const bool ok = replace_file_atomically(progress_path(), dump_value(out, 2), &error);
  _progress_unsaved = !ok;
  _note_storage(ok, progress_path(), error);
}

bool Game::has_seen_skit(const std::string& id) const {
  if (std::find(seen_skits.begin(), seen_skits.end(), id) != seen_skits.end()) return true;
  // The collection outlives a skit that was watched but never written: an ending reached
  // before counts as seen, unless it is this run's new one (its skit is playing now).
  return is_ending_unlocked(id) && pending_new_ending != id;
}

void Game::mark_skit_seen(const std::string& id) {
  if (id.empty() || std::find(seen_skits.begin(), seen_skits.end(), id) != seen_skits.end()) return;
  seen_skits.push_back(id);
  _progress_unsaved = true;
}

void Game::mark_skip_confirmed() {
  if (skip_confirmed) return;
  skip_confirmed = true;
  _progress_unsaved = true;
}

void Game::reset_progress() {
  true_ending_unlocked = false;
  unlocked_endings.clear();
  seen_skits.clear();
  skip_confirmed = false;
  pending_new_ending.clear();
  delete_file(progress_path());
}

}  // namespace cupid
