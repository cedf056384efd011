/*
 * Builds the game object and supplies small helpers: the default run seed, roster lookups, the
 * event log and a numeric list test. The constructor takes the action points from the
 * configuration and then loads the progress kept across runs. Lookups scan the roster in order and
 * hand out pointers to the same persons, so changes made through them show everywhere.
 */
#include "core/game.h"

#include <chrono>

#include "platform/paths.h"

namespace cupid {

namespace {

// "<wall-clock seconds>_<milliseconds since start>", hashed. Two runs started within the same
// millisecond would share a seed, so a per-process run count is mixed in: every run differs.
std::uint64_t clock_seed() {
  using namespace std::chrono;
  // Set on the first call, so the milliseconds count from the first seed taken.
  static const auto program_start = steady_clock::now();
  static std::uint64_t runs_started = 0;
  const auto seconds = duration_cast<std::chrono::seconds>(system_clock::now().time_since_epoch());
  const auto ms = duration_cast<milliseconds>(steady_clock::now() - program_start);
  return hash_text(std::to_string(seconds.count()) + "_" + std::to_string(ms.count()) + "_" +
                   std::to_string(++runs_started));
}

}  // namespace

Game::Game(const GameConfig& config, std::string user_data_dir, std::string package_root)
    : seed_source(clock_seed),
      shuffle_rng(&process_rng()),
      cfg_(config),
      user_data_dir_(std::move(user_data_dir)),
      faces_(std::move(package_root)) {
  ap = cfg_.b_int("ap_per_day", 3);
  _load_progress();
}

Game::Game(const GameConfig& config, std::string user_data_dir)
    : Game(config, std::move(user_data_dir), package_root()) {}

std::vector<PersonPtr> Game::citizens() const {
  std::vector<PersonPtr> out;
  for (const auto& p : persons) {
    if (!p->is_player) out.push_back(p);
  }
  return out;
}

PersonPtr Game::person_by_id(const std::string& id) const {
  for (const auto& p : persons) {
    if (p->id == id) return p;
  }
  return nullptr;
}

void Game::_log(const std::string& text, const Value& meta) {
  Value entry = Value::object();
  entry["day"] = day;
  entry["text"] = text;
  if (meta.is_object()) {
    // A meta key named day or text replaces the value set above.
    for (auto it = meta.begin(); it != meta.end(); ++it) entry[it.key()] = *it;
  }
  event_log.push_back(std::move(entry));
}

bool list_has_int(const Value& list, int n) {
  if (!list.is_array()) return false;
  for (const Value& v : list) {
    // 3.0 matches 3, while 3.5 and the text "3" do not.
    if (v.is_number() && to_real(v) == n) return true;
  }
  return false;
}

}  // namespace cupid
