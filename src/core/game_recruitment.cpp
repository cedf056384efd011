/*
 * Draws up to three different candidates from the join pool, then adds one to the town or drops
 * the offer. Accepting takes the candidate out of the pool, draws starting affections and saves
 * last, so the save holds the finished change. Skipping leaves the pool as it is.
 */
#include "core/game.h"

#include <algorithm>

#include "platform/text_format.h"

namespace cupid {

void Game::_build_join_offer() {
  _join_offer.clear();
  std::vector<std::shared_ptr<Value>> working = _join_pool;
  while (_join_offer.size() < 3 && !working.empty()) {
    int i = rng.randi_range(0, static_cast<int>(working.size()) - 1);
    _roll_npc_identity(*working[i]);
    _join_offer.push_back(working[i]);
    working.erase(working.begin() + i);
  }
}

PersonPtr Game::accept_join(int index) {
  if (index < 0 || index >= static_cast<int>(_join_offer.size())) return nullptr;
  const std::shared_ptr<Value> candidate = _join_offer[index];
  PersonPtr newcomer = Person::from_dict(*candidate);
  persons.push_back(newcomer);
  // Matched by id and not by pointer, because load_game rebuilds the offer and the pool as
  // separate objects.
  std::erase_if(_join_pool, [&](const std::shared_ptr<Value>& entry) {
    return text_of(*entry, "id") == newcomer->id;
  });
  _join_offer.clear();

  auto [low, high] = _initial_affection_range();
  _set_initial_affection(newcomer, low, high);

  _log(fill("%s 加入了这座城市（%s · %s · %d岁）。",
            {newcomer->char_name, newcomer->personality, newcomer->occupation,
             std::to_string(newcomer->age)}));
  roster_changed.emit();
  state_changed.emit();
  save_game();
  return newcomer;
}

void Game::skip_join() { _join_offer.clear(); }

void Game::_set_initial_affection(const PersonPtr& newcomer, int low, int high) {
  for (const auto& other : persons) {
    if (other == newcomer) continue;
    // Each direction gets its own draw, so two people may start with unequal feelings.
    _aff[_akey(newcomer->id, other->id)] = _draw_initial_aff(low, high);
    _aff[_akey(other->id, newcomer->id)] = _draw_initial_aff(low, high);
  }
}

}  // namespace cupid
