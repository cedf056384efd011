/*
 * Holds one recipe per binding mode, each saying how many townspeople it needs and how to change
 * them. arrange_town_for() looks the mode up, checks the town's size and runs the recipe on the
 * live game, changing affection, labels or personal traits in place. The recipes index the people
 * directly and rely on that size check having been made first.
 */
#include "dev/shot/binding_stand_in.h"

#include <functional>
#include <map>
#include <vector>

#include "core/game.h"

namespace cupid::shot {

namespace {

// Affection inside the ranges the pair searches take, and above the lovers' threshold.
constexpr int MID_AFFECTION = 45;
constexpr int LOW_AFFECTION = 15;
constexpr int CLOSE_AFFECTION = 50;
constexpr int LOVER_AFFECTION = 80;
constexpr int POSSESSIVE = 100;

// Affection is stored per direction, so both keys are written; the pair's mean then equals the
// value, for example (45 + 45) / 2 = 45.
void set_both(Game& g, const PersonPtr& a, const PersonPtr& b, int value) {
  g._aff[Game::_akey(a->id, b->id)] = value;
  g._aff[Game::_akey(b->id, a->id)] = value;
}

void make_lovers(Game& g, const PersonPtr& a, const PersonPtr& b) {
  set_both(g, a, b, LOVER_AFFECTION);
  g.set_label(a->id, b->id, "恋人", false);
}

using Arrangement = std::function<void(Game&, const std::vector<PersonPtr>&)>;

// The arrangement may use only indexes below townspeople.
struct Recipe {
  size_t townspeople;
  Arrangement arrange;
};

const std::map<std::string, Recipe>& recipes() {
  using People = std::vector<PersonPtr>;
  static const std::map<std::string, Recipe> table = {
      {"lovers", {2, [](Game& g, const People& p) { make_lovers(g, p[0], p[1]); }}},
      {"mid_aff", {2, [](Game& g, const People& p) { set_both(g, p[0], p[1], MID_AFFECTION); }}},
      {"low_aff", {2, [](Game& g, const People& p) { set_both(g, p[0], p[1], LOW_AFFECTION); }}},
      {"jealous", {1, [](Game&, const People& p) { p[0]->possessiveness = POSSESSIVE; }}},
      {"flirt_pair", {3, [](Game& g, const People& p) {
                        p[0]->personality = "多情";
                        make_lovers(g, p[0], p[1]);
                        set_both(g, p[0], p[2], CLOSE_AFFECTION);
                      }}},
      {"affair_trio", {3, [](Game& g, const People& p) {
                         make_lovers(g, p[0], p[1]);
                         // The same first person gets a second lover, which is one of the two
                         // cases affair_trio accepts.
                         make_lovers(g, p[0], p[2]);
                       }}},
  };
  return table;
}

}  // namespace

bool arrange_town_for(Game& game, const std::string& mode) {
  auto recipe = recipes().find(mode);
  if (recipe == recipes().end()) return false;
  const std::vector<PersonPtr> town = game.citizens();
  if (town.size() < recipe->second.townspeople) return false;
  recipe->second.arrange(game, town);
  return true;
}

}  // namespace cupid::shot
