/*
 * Sets up a fresh run: clears the old state, creates the player and the first citizens, deals
 * starting affection and cards, and starts day one. The order matters, because the random steps
 * share one rng and names and faces are checked against the people already added. Faces come from
 * queues per gender that are built on first use and emptied by handing faces out.
 * _roll_npc_identity marks an entry once it has been given its identity, so a second call changes
 * nothing.
 */
#include "core/game.h"

#include <algorithm>

#include "core/safe_int.h"

namespace cupid {

namespace {

constexpr const char* FIRST_DAY_LINE = "实习第一天。你戴上丘比特徽章，走进了这座姻缘之城。";

}  // namespace

// Clears what belongs to one run. Unlocked endings are not touched, and ap is not reset here
// either; new_game sets it. New per-run fields need a line here, or they leak into the next game.
void Game::_reset_run_state() {
  day = 1;
  love = 0;
  hate = 0;
  persons.clear();
  player.reset();
  hand.clear();
  active_events.clear();
  event_log.clear();
  clues = Value::object();
  behavior_flags = Value::object();
  exams.clear();
  today_rows.clear();
  _aff.clear();
  _rel_flags.clear();
  _pinned_labels.clear();
  _confirmed_pairs.clear();
  _today_participants.clear();
  _join_pool.clear();
  _join_offer.clear();
  pending_popups.clear();
  _pending_rel.clear();
  _def_cooldown.clear();
  completed_defs.clear();
  // The queues were filtered against the faces of the old run, so they must be rebuilt for the new
  // one.
  _face_pools.clear();
  _deal_index = 0;
  _card_seq = 0;
  _inst_seq = 0;
  _betray_count = 0;
  game_over = false;
}

// Each bound has its own default, so a list holding just 8 gives 8 to 20.
std::pair<int, int> Game::_initial_affection_range() const {
  const Value& range = cfg_.b_array("initial_affection_range");
  int low = range.size() > 0 ? to_int(range[0], 5) : 5;
  int high = range.size() > 1 ? to_int(range[1], 20) : 20;
  return {low, high};
}

int Game::_draw_initial_aff(int low, int high) {
  // The range is the designer's; affection itself never leaves 0..100.
  return std::clamp(rng.randi_range(low, high), 0, 100);
}

void Game::new_game(const std::string& player_gender, int look_index) {
  _reset_run_state();
  // Must come before the first draw. Adding or moving a draw further down shifts all later results
  // for the same seed.
  rng.seed_with(seed_source ? seed_source() : 0);

  player = std::make_shared<Person>();
  player->id = "player";
  player->char_name = "你";
  player->gender = player_gender;
  player->age = 24;
  player->personality = "亲切";
  player->occupation = "实习丘比特";
  player->is_player = true;
  const Value& looks = list_of(dict_of(cfg_.characters, "player_looks"), player_gender);
  // An index out of range leaves the look unset, whereas the face below is clamped: with 4 faces,
  // index 9 takes the last and -1 the first.
  if (look_index >= 0 && look_index < static_cast<int>(looks.size()) &&
      looks[look_index].is_object()) {
    player->look = looks[look_index];
  }
  const auto& cupid_faces = faces_.cupid_faces(player_gender);
  if (!cupid_faces.empty()) {
    int i = std::clamp(look_index, 0, static_cast<int>(cupid_faces.size()) - 1);
    player->look["face_path"] = cupid_faces[i];
  }
  persons.push_back(player);

  const Value& initial = list_of(cfg_.characters, "initial");
  const int count = cfg_.b_int("initial_citizens", 2);
  // A malformed entry still uses up a place, so count 2 with one bad entry among the first two
  // adds a single citizen.
  for (int i = 0; i < count && i < static_cast<int>(initial.size()); ++i) {
    if (!initial[i].is_object()) continue;
    Value entry = initial[i];
    _roll_npc_identity(entry);
    // Added before the next entry is rolled, so that _taken_names and _take_npc_face already see
    // this person.
    persons.push_back(Person::from_dict(entry));
  }

  for (const Value& entry : list_of(cfg_.characters, "pool")) {
    if (entry.is_object()) _join_pool.push_back(std::make_shared<Value>(entry));
  }

  auto [low, high] = _initial_affection_range();
  for (size_t i = 0; i < persons.size(); ++i) {
    for (size_t j = i + 1; j < persons.size(); ++j) {
      // The two directions are separate values with separate draws, so A may like B more than B
      // likes A. Three people get six values.
      _aff[_akey(persons[i]->id, persons[j]->id)] = _draw_initial_aff(low, high);
      _aff[_akey(persons[j]->id, persons[i]->id)] = _draw_initial_aff(low, high);
    }
  }

  ap = cfg_.b_int("ap_per_day", 3);
  _log(FIRST_DAY_LINE);
  for (const Value& id : cfg_.b_array("initial_cards")) _gain_card(to_text(id));

  start_day();
  // Pushed to the front after start_day, so the introduction comes ahead of whatever that call
  // queued.
  pending_popups.push_front(PopupEntry{.type = "intro_team"});
}

// Covers people in town as well as candidates still waiting in the pool or on offer, so a new name
// does not clash with someone who may join later.
std::set<std::string> Game::_taken_names() const {
  std::set<std::string> names;
  for (const auto& p : persons) {
    if (!p->char_name.empty()) names.insert(p->char_name);
  }
  for (const auto* list : {&_join_pool, &_join_offer}) {
    for (const auto& entry : *list) {
      std::string name = text_of(*entry, "name");
      if (!name.empty()) names.insert(name);
    }
  }
  return names;
}

void Game::_roll_npc_identity(Value& entry) {
  if (!entry.is_object()) return;
  if (bool_of(entry, "_rolled") || text_of(entry, "id") == "player") return;
  entry["_rolled"] = true;

  const std::string gender = text_of(entry, "gender", "女");
  const Value& pool = dict_of(cfg_.characters, "name_pool");
  const std::string key = is_male_gender(gender) ? "male" : "female";
  const Value& surnames = list_of(pool, "surname");
  const Value& singles = list_of(pool, key + "_single");
  // A pool without a _double list uses the plain male or female list in its place.
  const Value& doubles = member(pool, key + "_double").is_null() ? list_of(pool, key)
                                                                 : list_of(pool, key + "_double");
  if (!surnames.empty() && (!singles.empty() || !doubles.empty())) {
    const std::set<std::string> taken = _taken_names();
    // After ten clashes the loop gives up and the entry keeps the name it came with.
    for (int attempt = 0; attempt < 10; ++attempt) {
      bool use_singles = !singles.empty() && rng.randf() < NPC_SINGLE_NAME_CHANCE;
      // The outer check guarantees that one of the lists has names, so switching to the filled one
      // means the draw below never faces an empty list.
      if (doubles.empty()) use_singles = true;
      const Value& given = use_singles ? singles : doubles;
      const Value& surname = surnames[rng.randi_range(0, static_cast<int>(surnames.size()) - 1)];
      const Value& first = given[rng.randi_range(0, static_cast<int>(given.size()) - 1)];
      std::string name = to_text(surname) + to_text(first);
      if (!taken.contains(name)) {
        entry["name"] = name;
        break;
      }
    }
  }

  // Works on a copy of the look so that its other keys survive. If no face was available, an
  // existing face_path stays.
  Value look = dict_of(entry, "look");
  std::string face = _take_npc_face(gender);
  if (!face.empty()) look["face_path"] = face;
  look.erase("face");
  entry["look"] = std::move(look);
}

// Hands out each queued face once and returns an empty string when none is left. An emptied queue
// stays in the map, so faces do not start repeating within the run.
std::string Game::_take_npc_face(const std::string& gender) {
  const auto& all = faces_.npc_faces(gender);
  if (all.empty()) return "";
  const std::string key = is_male_gender(gender) ? "男" : "女";
  auto queue = _face_pools.find(key);
  if (queue == _face_pools.end()) {
    std::vector<std::string> fresh = all;
    _shuffle_arr(fresh);
    std::set<std::string> used;
    for (const auto& p : persons) used.insert(text_of(p->look, "face_path"));
    for (const auto& c : _join_offer) used.insert(text_of(dict_of(*c, "look"), "face_path"));
    // Drops faces already worn by people in town or on offer, because the queue may be first built
    // when some are in use.
    std::erase_if(fresh, [&](const std::string& path) { return used.contains(path); });
    queue = _face_pools.emplace(key, std::move(fresh)).first;
  }
  if (queue->second.empty()) return "";
  std::string face = queue->second.front();
  queue->second.erase(queue->second.begin());
  return face;
}

// Returns null for an unknown id without using up a sequence number. The card is stamped with the
// current day, so day has to be set before cards are dealt.
CardPtr Game::_gain_card(const std::string& card_id) {
  const Value& def = cfg_.get_card_def(card_id);
  if (def.empty()) return nullptr;
  saturating_increment(_card_seq);
  auto card = ActionCard::create(def, day, cfg_.b_int("card_expire_days", 6), _card_seq);
  hand.push_back(card);
  hand_changed.emit();
  return card;
}

}  // namespace cupid
