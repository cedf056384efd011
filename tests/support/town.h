#pragma once
// Builds a town by hand: exact persons and affection, no rolls.
#include <memory>
#include <string>

#include "core/game.h"

namespace cupid::testing {

struct PersonSpec {
  std::string id;
  std::string gender = "女";
  std::string personality = "亲切";
  std::string occupation = "市民";
  int possessiveness = 20;
};

// Replaces the roster with the player (if with_player) and the given townspeople.
inline void make_town(Game& g, std::initializer_list<PersonSpec> specs, bool with_player = true) {
  g.persons.clear();
  g._aff.clear();
  g.player.reset();
  if (with_player) {
    auto me = std::make_shared<Person>();
    me->id = "player";
    me->char_name = "你";
    me->is_player = true;
    me->gender = "男";
    g.player = me;
    g.persons.push_back(me);
  }
  for (const auto& s : specs) {
    auto p = std::make_shared<Person>();
    p->id = s.id;
    p->char_name = "名" + s.id;
    p->gender = s.gender;
    p->personality = s.personality;
    p->occupation = s.occupation;
    p->possessiveness = s.possessiveness;
    g.persons.push_back(p);
  }
}

// Sets affection both ways without noting label changes.
inline void set_aff(Game& g, const std::string& a, const std::string& b, int ab, int ba) {
  g._aff[Game::_akey(a, b)] = ab;
  g._aff[Game::_akey(b, a)] = ba;
}

// Every direction between everyone in town at one value.
inline void set_all_aff(Game& g, int value) {
  for (const auto& a : g.persons) {
    for (const auto& b : g.persons) {
      if (a != b) g._aff[Game::_akey(a->id, b->id)] = value;
    }
  }
}

}  // namespace cupid::testing
