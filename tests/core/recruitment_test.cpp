/*
 * Follows newcomers from the candidate pool to the town. A run is advanced to day 5, where a join
 * popup appears and up to three candidates are on offer; accepting one moves that person into the
 * roster, while skipping leaves the pool whole. The character file has to be written before the
 * game is made, which is why each test starts with the fixture's write.
 */
#include <gtest/gtest.h>

#include <set>

#include "support/game_fixture.h"

namespace cupid {
namespace {

using testing::GameFixture;

// Five pool entries against an offer of three leave some people out, so distinct ids mean
// something. Most entries give only an id and a name.
constexpr const char* POOL_OF_FIVE = R"({
  "initial": [{"id": "c1", "name": "甲"}],
  "pool": [{"id": "p1", "name": "一", "gender": "男", "personality": "钝感", "occupation": "兽医", "age": 30},
           {"id": "p2", "name": "二"}, {"id": "p3", "name": "三"}, {"id": "p4", "name": "四"},
           {"id": "p5", "name": "五"}],
  "name_pool": {"surname": ["林", "苏", "顾", "沈"], "female_single": ["雪", "月", "岚"],
                "male_single": ["川", "野"]}
})";

// Advances a fresh run to the given day.
Game& run_to_day(GameFixture& fx, int target) {
  // A new run starts on day 1, so day 5 takes four advances, with no settling in between.
  Game& g = fx.make(3);
  g.new_game("女", 0);
  while (g.day < target) g.advance_day();
  return g;
}

bool has_popup(const Game& g, const std::string& type) {
  for (const auto& p : g.pending_popups) {
    if (p.type == type) return true;
  }
  return false;
}

TEST(Recruitment, JoinDayOffersThreeDistinctRolledCandidates) {
  GameFixture fx;
  fx.write("characters.json", POOL_OF_FIVE);
  Game& g = run_to_day(fx, 5);
  ASSERT_TRUE(has_popup(g, "join"));
  // A reference, so the size check after the refused call below sees the live offer.
  auto& offer = g.current_join_offer();
  ASSERT_EQ(offer.size(), 3u);
  std::set<std::string> ids;
  for (const auto& c : offer) {
    ids.insert(text_of(*c, "id"));
    EXPECT_TRUE(bool_of(*c, "_rolled"));
  }
  EXPECT_EQ(ids.size(), 3u);
  // Valid indexes are 0 to 2; 3 is one past the end and must return null without using up the
  // offer.
  EXPECT_EQ(g.accept_join(3), nullptr);
  EXPECT_EQ(offer.size(), 3u);
}

TEST(Recruitment, JoiningAddsThePersonWithFreshAffectionAndALogLine) {
  GameFixture fx;
  fx.write("characters.json", POOL_OF_FIVE);
  Game& g = run_to_day(fx, 5);
  // A copy, because accepting empties the game's own offer. The names are gathered from index 1
  // on, as index 0 is the one accepted.
  auto offer = g.current_join_offer();
  std::set<std::string> passed_over;
  for (size_t i = 1; i < offer.size(); ++i) passed_over.insert(text_of(*offer[i], "name"));
  int roster_signals = 0;
  auto c = g.roster_changed.connect([&] { ++roster_signals; });
  PersonPtr p = g.accept_join(0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(g.persons.back(), p);
  // Only the accepted person leaves the pool: 5 - 1 = 4, with the two passed over still in it.
  EXPECT_EQ(g._join_pool.size(), 4u);
  EXPECT_TRUE(g.current_join_offer().empty());
  EXPECT_EQ(roster_signals, 1);
  for (const auto& other : g.persons) {
    if (other == p) continue;
    // One bound is checked in each direction: the newcomer's affection is at least 5, and the
    // affection towards the newcomer at most 20.
    EXPECT_GE(g.get_aff(p->id, other->id), 5);
    EXPECT_LE(g.get_aff(other->id, p->id), 20);
  }
  const std::string line = g.event_log.back()["text"];
  EXPECT_NE(line.find(" 加入了这座城市（"), std::string::npos);
  EXPECT_NE(line.find("岁）。"), std::string::npos);

  // Passed-over candidates keep their rolled names for the next offer.
  while (g.day < 8) g.advance_day();
  std::set<std::string> pool_names;
  for (const auto& e : g._join_pool) pool_names.insert(text_of(*e, "name"));
  for (const auto& name : passed_over) EXPECT_TRUE(pool_names.contains(name)) << name;
}

TEST(Recruitment, SmallPoolFullTownAndSkip) {
  GameFixture fx;
  fx.write("characters.json", R"({"pool": [{"id": "p1"}, {"id": "p2"}]})");
  Game& g = run_to_day(fx, 5);
  // A pool smaller than three is offered whole.
  EXPECT_EQ(g.current_join_offer().size(), 2u);
  g.skip_join();
  EXPECT_TRUE(g.current_join_offer().empty());
  // Skipping clears the offer but removes nobody from the pool.
  EXPECT_EQ(g._join_pool.size(), 2u);

  GameFixture full;
  full.write("characters.json", POOL_OF_FIVE);
  full.write("balance.json", R"({"max_roster": 2})");  // the player and one citizen: full
  Game& f = run_to_day(full, 5);
  EXPECT_FALSE(has_popup(f, "join"));
  EXPECT_TRUE(f.current_join_offer().empty());
}

}  // namespace
}  // namespace cupid
