/*
 * Checks which events may appear on the map and how the daily spawning fills it. The tests go from
 * eligibility through _can_spawn(), to creating one instance with its bound pair and slot locks
 * through _spawn_instance(), to the whole daily pass of _spawn_events() with its draw, minimum
 * count and guarantees. Setting spawn_chance to 0 or 1 takes the luck out of the draw, so that an
 * event seen on the map can be traced to the rule under test. Tests often change the day, labels
 * or affection directly between calls, and later checks build on that state.
 */
#include <gtest/gtest.h>

#include <set>

#include "support/game_fixture.h"
#include "support/town.h"

namespace cupid {
namespace {

using testing::GameFixture;
using testing::make_town;
using testing::set_aff;

// A game over the given event definitions and a fixed town of four.
class Spawning : public ::testing::Test {
 protected:
  // The player stands at persons[0], so f, m and w are persons[1] to persons[3]; some tests use
  // these indexes. The last number of each entry is possessiveness, 70 for f, which the jealous
  // binding depends on. Affection starts at 15 throughout, low enough that no pair falls into the
  // middle range. An empty balance leaves the default settings in force.
  Game& with_events(const std::string& events_json, const std::string& balance = "{}") {
    fx.write("events.json", events_json);
    fx.write("balance.json", balance);
    fx.write("cards.json", testing::BASIC_CARDS);
    Game& g = fx.make();
    make_town(g, {{"f", "女", "钝感", "花店店主", 70},
                  {"m", "男", "善妒", "兽医", 30},
                  {"w", "女", "多情", "教师", 20}});
    testing::set_all_aff(g, 15);
    return g;
  }
  // A multiset keeps repeated ids, so count() tells how many live instances one definition has.
  static std::multiset<std::string> live_ids(const Game& g) {
    std::multiset<std::string> ids;
    for (const auto& ev : g.active_events) ids.insert(ev->def_id());
    return ids;
  }
  GameFixture fx;
};

// Each condition is tried on both sides of its limit. Day 5 is no night and day 6 is; the window
// of 3 to 4 refuses day 2 and still accepts its last day; love of exactly 10 satisfies a minimum
// of 10.
TEST_F(Spawning, WindowsNightsCapsAndPrerequisites) {
  Game& g = with_events(R"({"events": [
      {"id": "night", "night_only": true},
      {"id": "window", "window": [3, 4]},
      {"id": "chain", "requires_events": ["window"]},
      {"id": "cond", "spawn_conditions": [{"type": "love_min", "value": 10}]}]})");
  const Value& night = g.config().get_event_def("night");
  g.day = 5;
  EXPECT_FALSE(g._can_spawn(night));
  g.day = 6;
  EXPECT_TRUE(g._can_spawn(night));
  g.day = 2;
  EXPECT_FALSE(g._can_spawn(g.config().get_event_def("window")));
  g.day = 4;
  EXPECT_TRUE(g._can_spawn(g.config().get_event_def("window")));
  EXPECT_FALSE(g._can_spawn(g.config().get_event_def("chain")));
  // The key is the definition that was carried out and the values are the ids of those who did it.
  // Such an entry is what requires_events looks for.
  g.completed_defs["window"] = {"f", "m"};
  EXPECT_TRUE(g._can_spawn(g.config().get_event_def("chain")));
  EXPECT_FALSE(g._can_spawn(g.config().get_event_def("cond")));
  g.love = 10;
  EXPECT_TRUE(g._can_spawn(g.config().get_event_def("cond")));

  // Two live instances cap a definition; relaxed eligibility ignores caps and cooldowns.
  const Value& w = g.config().get_event_def("window");
  // Day 4 lies inside the window, so from here on the number of live instances is what changes the
  // answer.
  g._spawn_instance(w);
  EXPECT_TRUE(g._can_spawn(w));
  g._spawn_instance(w);
  EXPECT_FALSE(g._can_spawn(w));
  EXPECT_TRUE(g._can_spawn(w, true));
}

// Both cooldowns are marked on day 5. The loop definition is free again on day 6, the ordinary one
// a day later on day 7.
TEST_F(Spawning, CooldownsForLoopAndOrdinaryDefinitions) {
  Game& g = with_events(R"({"events": [{"id": "loop", "loop": true}, {"id": "plain"}]})");
  const Value& loop = g.config().get_event_def("loop");
  const Value& plain = g.config().get_event_def("plain");
  g.day = 5;
  g._spawn_instance(loop);
  EXPECT_FALSE(g._can_spawn(loop));  // one live instance at most
  // Removing the live instance first leaves the cooldown as the reason for the refusals that
  // follow.
  g.active_events.clear();
  g._mark_def_cooldown("loop");
  g._mark_def_cooldown("plain");
  EXPECT_FALSE(g._can_spawn(loop));
  g.day = 6;
  EXPECT_TRUE(g._can_spawn(loop));
  EXPECT_FALSE(g._can_spawn(plain));
  g.day = 7;
  EXPECT_TRUE(g._can_spawn(plain));
}

// f and m are the one pair in town with these two occupations. Once they are lovers, not_lovers
// rules them out and nobody else can stand in, so the definition is refused as a whole.
TEST_F(Spawning, LoopNeedsAPairItsRulesAllow) {
  Game& g = with_events(R"({"events": [{"id": "loop", "loop": true, "pair_rules": {"not_lovers": true},
      "spawn_conditions": [{"type": "occupation_pair", "a": "花店店主", "b": "兽医"}]}]})");
  const Value& loop = g.config().get_event_def("loop");
  EXPECT_TRUE(g._can_spawn(loop));
  g.set_label("f", "m", "恋人", true);
  EXPECT_FALSE(g._can_spawn(loop));
}

TEST_F(Spawning, PlayabilityFilterNeedsEnoughPlayableDefinitions) {
  // Unplayable: pair rules no pair in town meets.
  auto events = [&](int playable) {
    // Builds five definitions, the first ones playable with ids starting with p and the rest
    // unplayable with ids starting with u. For 3 the list is p0, p1, p2, u3, u4.
    std::string list;
    for (int i = 0; i < 5; ++i) {
      if (!list.empty()) list += ",";
      list += i < playable ? R"({"id": "p)" + std::to_string(i) + R"(", "spawn_chance": 0})"
                           : R"({"id": "u)" + std::to_string(i) + R"(", "spawn_chance": 0, "pair_rules": {"min_aff_each": 90}})";
    }
    return R"({"events": [)" + list + "]}";
  };
  // With one playable definition the unplayable ones stay in the draw; with three they are
  // filtered out. The filter therefore sets in somewhere above 1 and no later than 3.
  for (int playable : {1, 3}) {
    GameFixture local;
    local.write("events.json", events(playable));
    Game& g = local.make();
    make_town(g, {{"f", "女"}, {"m", "男"}});
    std::set<std::string> seen;
    // The order is random, so many rounds are needed before every definition that can come up has
    // had its chance. The map is cleared each time, or the live instances would limit the next
    // round.
    for (int round = 0; round < 60; ++round) {
      g.active_events.clear();
      g._spawn_events();
      for (const auto& ev : g.active_events) seen.insert(ev->def_id());
    }
    // u3 and u4 are unplayable in both cases, so the same two ids can be checked for each.
    const bool unplayable_drawn = seen.contains("u3") || seen.contains("u4");
    EXPECT_EQ(unplayable_drawn, playable == 1) << playable << " playable";
    EXPECT_EQ(g.active_events.size(), 2u);  // the minimum spawns without a roll
  }
}

TEST_F(Spawning, DrawStopsAtTheMapLimitButGuaranteesStillAdd) {
  Game& g = with_events(R"({"events": [
      {"id": "hate_only", "required_card_types": ["恨意"], "spawn_chance": 1},
      {"id": "free", "spawn_chance": 1}]})");
  // _spawn_instance() does not apply the cap of two live instances, which lets the test put five
  // on the map. All of them need a card, so the map is full and still has no event that can be
  // done without one.
  for (int i = 0; i < 5; ++i) g._spawn_instance(g.config().get_event_def("hate_only"));
  g._spawn_events();
  // The draw is closed, yet the card-free guarantee adds one event without a card.
  EXPECT_EQ(live_ids(g).count("free"), 1u);
  EXPECT_EQ(g.active_events.size(), 6u);
}

// With every chance at 0 and no minimum, the draw brings nothing, but the map is not left empty
// and one event spawns. Under the default settings the same definitions give the minimum of two.
TEST_F(Spawning, EmptyMapAndMinimumCount) {
  Game& g = with_events(R"({"events": [{"id": "a", "spawn_chance": 0}, {"id": "b", "spawn_chance": 0},
                                       {"id": "c", "spawn_chance": 0}]})",
                        R"({"min_events_per_day": 0})");
  g._spawn_events();
  EXPECT_EQ(g.active_events.size(), 1u);  // nothing drawn, so the first of the order spawns
  GameFixture two;
  two.write("events.json", R"({"events": [{"id": "a", "spawn_chance": 0}, {"id": "b", "spawn_chance": 0},
                                          {"id": "c", "spawn_chance": 0}]})");
  Game& h = two.make();
  h._spawn_events();
  EXPECT_EQ(h.active_events.size(), 2u);
}

// Day 6 is a night. With the minimum and the desired count at 0 and no chance in the draw, the
// passion event must come from the night quota.
TEST_F(Spawning, NightQuotaSpawnsABoostedEventWithOneDayLeft) {
  Game& g = with_events(R"({"events": [
      {"id": "calm", "spawn_chance": 0},
      {"id": "calm2", "spawn_chance": 0},
      {"id": "passion", "optional_card_types": ["纵情"], "spawn_chance": 0, "night_only": true,
       "deadline_days": 3}]})",
                        R"({"min_events_per_day": 0, "desired_events_per_day": 0})");
  g.day = 6;
  g._spawn_events();
  EventPtr boosted;
  // Searched by id, because the quota need not be the one rule that put an event on the map.
  for (const auto& ev : g.active_events) {
    if (ev->def_id() == "passion") boosted = ev;
  }
  ASSERT_NE(boosted, nullptr);
  // The definition grants three days, but the boosted instance has one left, so it has to be used
  // right away.
  EXPECT_EQ(boosted->remaining_days(6), 1);
}

// The card runs out on day 7, the current day, and grudge is the one definition that takes its
// type.
TEST_F(Spawning, ExpiringCardGetsAnEventThatAcceptsIt) {
  Game& g = with_events(R"({"events": [
      {"id": "calm", "spawn_chance": 0},
      {"id": "calm2", "spawn_chance": 0},
      {"id": "grudge", "required_card_types": ["恨意"], "spawn_chance": 0}]})",
                        R"({"min_events_per_day": 0, "desired_events_per_day": 0})");
  g.day = 7;
  g._gain_card("hate_1");
  g.hand.back()->expires_day = 7;
  g._spawn_events();
  EXPECT_EQ(live_ids(g).count("grudge"), 1u);
  // Already served: a second pass adds nothing for that type.
  const size_t before = g.active_events.size();
  g._spawn_events();
  EXPECT_EQ(live_ids(g).count("grudge"), 1u);
  // Other rules may still add events in the second pass, so the total is only required not to
  // shrink.
  EXPECT_GE(g.active_events.size(), before);
}

// Covers three things in turn: the choice between two ready confirmations, the demand that locked
// actors belong to the ready pair, and the refusal of a devoted person's second partner.
TEST_F(Spawning, ConfirmationGuaranteePrefersMorePrerequisites) {
  // Both definitions become ready once a pair is in love; the one with more prerequisites wins.
  GameFixture both;
  both.write("events.json", R"({"events": [
      {"id": "cl_confirm", "is_confirm": true, "requires_events": ["meet"], "spawn_chance": 0},
      {"id": "confirm_heart", "is_confirm": true, "requires_events": ["meet", "date"], "spawn_chance": 0,
       "lock_actors_from_required": true, "pair_rules": {"min_aff_each": 70}}]})");
  both.write("balance.json", R"({"min_events_per_day": 0, "desired_events_per_day": 0})");
  Game& h = both.make();
  make_town(h, {{"f", "女"}, {"m", "男"}, {"x", "男", "专情"}});
  // f and m carried out both prerequisites. The ids stand in a different order in each entry, and
  // that must make no difference.
  h.completed_defs["meet"] = {"f", "m"};
  h.completed_defs["date"] = {"m", "f"};
  h._spawn_confirm_guarantee();
  EXPECT_TRUE(h.active_events.empty());  // nobody ready yet
  set_aff(h, "f", "m", 70, 70);
  h._spawn_confirm_guarantee();
  ASSERT_EQ(h.active_events.size(), 1u);
  EXPECT_EQ(h.active_events[0]->def_id(), "confirm_heart");
  // A confirmation is already live, so calling again adds no second one.
  h._spawn_confirm_guarantee();
  EXPECT_EQ(h.active_events.size(), 1u);

  // A locked actor must be in the ready pair.
  h.active_events.clear();
  // Now x is among the locked actors of confirm_heart but not in the pair f and m, so it is not
  // ready. cl_confirm has no lock and does not require the date, so it is unaffected.
  h.completed_defs["date"] = {"x", "f"};
  EXPECT_FALSE(h._confirm_ready(h.config().get_event_def("confirm_heart")));
  EXPECT_TRUE(h._confirm_ready(h.config().get_event_def("cl_confirm")));
  // A devoted person confirmed with someone else is not an acceptable pair.
  h.set_label("x", "m", "恋人", true);
  // persons[3] is x, who is 专情 and now the lover of m. A pairing with f is refused while one with
  // m is fine. The empty object stands for no further pair rules.
  EXPECT_FALSE(h._confirm_pair_ok(h.persons[3], h.persons[1], Value::object()));
  EXPECT_TRUE(h._confirm_pair_ok(h.persons[3], h.persons[2], Value::object()));
}

// Goes through the modes with a growing set of relationships, so every step depends on the ones
// before it. A mode that finds nobody, or that is unknown, gives null and leaves the instance
// counter untouched.
TEST_F(Spawning, BindingModesFoundAndNotFound) {
  Game& g = with_events(R"({"events": [
      {"id": "lv", "bind_pair": "lovers"}, {"id": "mid", "bind_pair": "mid_aff"},
      {"id": "low", "bind_pair": "low_aff"}, {"id": "jl", "bind_pair": "jealous"},
      {"id": "fl", "bind_pair": "flirt_pair"}, {"id": "tr", "bind_pair": "affair_trio"},
      {"id": "odd", "bind_pair": "nonsense"}]})");
  auto spawn = [&](const char* id) { return g._spawn_instance(g.config().get_event_def(id)); };
  const int seq_before = g._inst_seq;
  EXPECT_EQ(spawn("lv"), nullptr);
  EXPECT_EQ(spawn("mid"), nullptr);
  EXPECT_EQ(spawn("odd"), nullptr);
  EXPECT_EQ(g._inst_seq, seq_before);  // nothing created, no number used

  EventPtr low = spawn("low");
  ASSERT_NE(low, nullptr);
  EXPECT_EQ(low->bound_ids.size(), 2u);
  EXPECT_NE(low->bound_ids[0], "player");

  // This makes f and w the one pair in the middle range: their mean is 25, m and w at 64.5 lie
  // just outside it, and the others are still at 15.
  set_aff(g, "f", "w", 30, 20);  // mean 25
  set_aff(g, "m", "w", 64, 65);  // mean 64.5 belongs to neither range
  EventPtr mid = spawn("mid");
  ASSERT_NE(mid, nullptr);
  EXPECT_EQ(mid->bound_ids, (std::vector<std::string>{"f", "w"}));

  // Jealous: f (70) is the most possessive; partner by highest affection sum.
  set_aff(g, "f", "m", 40, 40);
  EXPECT_EQ(spawn("jl")->bound_ids, (std::vector<std::string>{"f", "m"}));
  // Once the player is her lover, the binding goes to the player, although f and m still stand at
  // 40 each.
  g.set_label("f", "player", "恋人", true);
  EXPECT_EQ(spawn("jl")->bound_ids, (std::vector<std::string>{"f", "player"}));
  // One point below 60 takes f out of consideration. m with 30 and w with 20 are no candidates
  // either, so nobody is left to be jealous.
  g.persons[1]->possessiveness = 59;
  EXPECT_EQ(spawn("jl"), nullptr);

  EXPECT_EQ(spawn("lv")->bound_ids, (std::vector<std::string>{"player", "f"}));

  // Flirt pair: w is 多情; needs a lover and a third person close to her.
  EXPECT_EQ(spawn("fl"), nullptr);
  g.set_label("w", "m", "恋人", false);
  // The lover m does not count as the third person, so the player is bound next to w.
  set_aff(g, "w", "player", 40, 40);
  EXPECT_EQ(spawn("fl")->bound_ids, (std::vector<std::string>{"w", "player"}));

  // Affair trio: a flagged pair and the lover one of them betrays.
  EXPECT_EQ(spawn("tr"), nullptr);
  g.rel_flags("w", "player")["出轨"] = true;
  // The player's lover f is taken as the third, although w has a lover of her own in m.
  EXPECT_EQ(spawn("tr")->bound_ids, (std::vector<std::string>{"player", "w", "f"}));
  g._rel_flags.clear();
  // Without a flagged pair, someone with two lovers is looked for. m has two as well by now, w and
  // f, but f comes earlier in town.
  g.set_label("m", "f", "恋人", false);  // f now loves the player and m: the first with two lovers
  EXPECT_EQ(spawn("tr")->bound_ids, (std::vector<std::string>{"f", "player", "m"}));
}

TEST_F(Spawning, LocksIdsAndTheOwnChainLimit) {
  Game& g = with_events(R"({"events": [
      {"id": "rain_meet", "slots": [{}, {}],
       "spawn_conditions": [{"type": "occupation_pair", "a": "花店店主", "b": "兽医"},
                            {"type": "personality_pair", "a": "钝感", "b": "善妒"}]},
      {"id": "solo", "slots": [{}], "spawn_conditions": [{"type": "occupation_pair", "a": "花店店主", "b": "兽医"}]},
      {"id": "pv_coffee", "spawn_chance": 1}]})",
                        R"({"pv_chain_boost_multiplier": 4})");
  g.day = 3;
  // The next number is 12, so the instance id reads definition, day, number: rain_meet_3_12.
  g._inst_seq = 11;
  EventPtr ev = g._spawn_instance(g.config().get_event_def("rain_meet"));
  EXPECT_EQ(ev->instance_id, "rain_meet_3_12");
  // Side a of a pair condition locks slot 0 and side b locks slot 1. A slot without a lock, such
  // as slot 2 below, answers with an empty string.
  EXPECT_EQ(ev->occ_lock, (std::map<int, std::string>{{0, "花店店主"}, {1, "兽医"}}));
  EXPECT_EQ(ev->per_lock, (std::map<int, std::string>{{0, "钝感"}, {1, "善妒"}}));
  EXPECT_EQ(Game::_slot_accepts_occupation(*ev, 1), "兽医");
  EXPECT_EQ(Game::_slot_accepts_personality(*ev, 2), "");
  EXPECT_TRUE(ev->assigned.empty());
  // The condition names two occupations, but the event has a single slot, so just one lock is
  // made.
  EXPECT_EQ(g._spawn_instance(g.config().get_event_def("solo"))->occ_lock.size(), 1u);

  g.active_events.clear();
  // An ordinary definition may have two live instances; this one stays at one, even with a certain
  // draw and a boost multiplier of 4.
  for (int round = 0; round < 20; ++round) {
    g._spawn_events();
    EXPECT_LE(live_ids(g).count("pv_coffee"), 1u);
    g.active_events.clear();
  }
}

// Actors follow the order of requires_events: m comes from a, then f from b. The id gone matches
// nobody in town and is dropped, and m, named in both entries, is listed once.
TEST_F(Spawning, LockedActorsComeFromRequiredExecutions) {
  Game& g = with_events(R"({"events": [{"id": "step2", "requires_events": ["a", "b"],
                                        "lock_actors_from_required": true}]})");
  g.completed_defs["a"] = {"m", "gone"};
  g.completed_defs["b"] = {"f", "m"};
  EventPtr ev = g._spawn_instance(g.config().get_event_def("step2"));
  auto locked = g.locked_actors_for(*ev);
  ASSERT_EQ(locked.size(), 2u);
  EXPECT_EQ(locked[0]->id, "m");
  EXPECT_EQ(locked[1]->id, "f");
}

}  // namespace
}  // namespace cupid
