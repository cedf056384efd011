/*
 * Pins how affection numbers become relationship labels and what follows when either changes.
 * Affection is stored per direction under _akey, while confirmations and pinned labels are stored
 * per pair under _pkey. Tests set numbers with set_aff, move them with change_aff and read back
 * pair_label, the event log and the day's report rows. Label changes wait in _pending_rel until
 * _flush_rel_rows turns them into rows.
 */
#include <gtest/gtest.h>

#include "platform/dev_log.h"
#include "support/game_fixture.h"
#include "support/town.h"

namespace cupid {
namespace {

using testing::GameFixture;
using testing::make_town;
using testing::set_aff;

class Affection : public ::testing::Test {
 protected:
  void SetUp() override {
    g = &fx.make();
    // The player holds persons[0], so a, b, c and d are persons[1] to persons[4] in the tests
    // below.
    make_town(*g, {{"a", "女", "专情"}, {"b", "男"}, {"c", "男"}, {"d", "女"}});
  }
  GameFixture fx;
  Game* g = nullptr;
};

TEST_F(Affection, LabelsAtEveryThreshold) {
  struct Case {
    int ab, ba;
    bool confirmed;
    const char* label;
  };
  // The lower direction decides: 24/90 stays 陌生人 although one side is at 90. A side at 10 or less
  // means 仇人 even for a confirmed pair. 恋人 needs a confirmation and at least 65 both ways, so
  // 70/64 falls back to 暧昧.
  const Case cases[] = {
      {11, 30, false, "陌生人"}, {10, 90, false, "仇人"},  {90, 10, true, "仇人"},
      {25, 25, false, "朋友"},   {24, 90, false, "陌生人"}, {40, 39, false, "朋友"},
      {40, 40, false, "暧昧"},   {70, 70, false, "暧昧"},   {70, 70, true, "恋人"},
      {65, 65, true, "恋人"},    {70, 64, true, "暧昧"},    {100, 100, false, "暧昧"},
  };
  for (const Case& c : cases) {
    // All cases reuse the pair b and d, so a confirmation left by the case before would change the
    // label.
    g->_confirmed_pairs.clear();
    set_aff(*g, "b", "d", c.ab, c.ba);
    if (c.confirmed) g->_confirmed_pairs.insert(Game::_pkey("b", "d"));
    EXPECT_EQ(g->pair_label("b", "d"), c.label) << c.ab << "/" << c.ba << " " << c.confirmed;
    EXPECT_EQ(g->pair_label("d", "b"), c.label);
  }
}

TEST_F(Affection, ChangesClampToBounds) {
  set_aff(*g, "b", "d", 30, 50);
  g->change_aff("b", "d", -100);
  g->change_aff("d", "b", 100);
  EXPECT_EQ(g->get_aff("b", "d"), 0);
  EXPECT_EQ(g->get_aff("d", "b"), 100);
  // An id nobody has reads as 0 and raises no error.
  EXPECT_EQ(g->get_aff("b", "nobody"), 0);
}

TEST_F(Affection, DevotedCapAroundAConfirmedLover) {
  set_aff(*g, "a", "b", 80, 80);
  g->set_label("a", "b", "恋人", true);
  set_aff(*g, "a", "c", 60, 60);
  // 60 + 30 would be 90, but a is devoted and confirmed with b, so the value stops at 70. The cap
  // holds for c's feelings towards a as well.
  g->change_aff("a", "c", 30);
  g->change_aff("c", "a", 30);
  EXPECT_EQ(g->get_aff("a", "c"), 70);
  EXPECT_EQ(g->get_aff("c", "a"), 70);
  g->change_aff("a", "b", 15);  // the lover is not capped
  EXPECT_EQ(g->get_aff("a", "b"), 95);
  // Writing to the map directly goes round the cap, which leaves 85 in place until the next
  // change_aff.
  g->_aff[Game::_akey("a", "d")] = 85;
  g->change_aff("a", "d", 0);  // any write brings it down to the cap
  EXPECT_EQ(g->get_aff("a", "d"), 70);
}

TEST_F(Affection, DevotedClampAtConfirmationLogsOncePerThirdPerson) {
  set_aff(*g, "a", "b", 80, 80);
  set_aff(*g, "a", "c", 90, 50);
  set_aff(*g, "a", "d", 60, 95);
  // One direction above 70 is enough to log a person: c through a's 90, d through its own 95, the
  // player through 72. Values below the cap, such as c's 50, stay as they are.
  g->_aff[Game::_akey("player", "a")] = 72;
  g->set_label("a", "b", "恋人", true);
  g->_try_devoted_clamp(g->persons[1]);
  EXPECT_EQ(g->get_aff("a", "c"), 70);
  EXPECT_EQ(g->get_aff("c", "a"), 50);
  EXPECT_EQ(g->get_aff("d", "a"), 70);
  EXPECT_EQ(g->get_aff("player", "a"), 70);
  ASSERT_EQ(g->event_log.size(), 3u);
  // Lines follow roster order, so the player comes first.
  EXPECT_EQ(g->event_log[0]["text"], "专情的名a心里只有名b，与你的暧昧止步于此。");
  EXPECT_EQ(g->event_log[1]["text"], "专情的名a心里只有名b，与名c的暧昧止步于此。");
  // A devoted person without a confirmed lover is left alone.
  g->event_log.clear();
  g->_try_devoted_clamp(g->persons[4]);
  EXPECT_TRUE(g->event_log.empty());
}

TEST(LoveGain, ScalingRoundsHalvesAwayAndKeepsAtLeastOne) {
  struct Case {
    const char* ratio;
    int in, out;
  };
  // Only gains are scaled: -4 and 0 come back unchanged. 3 at 0.5 is 1.5 and gives 2, while 4 at
  // 0.1 is 0.4, which would round to 0 and is lifted to 1.
  const Case cases[] = {
      {"0.5", 1, 1}, {"0.5", 3, 2}, {"0.5", 5, 3}, {"0.5", -4, -4}, {"0.5", 0, 0},
      {"0.1", 4, 1}, {"0.1", 15, 2}, {"1.0", 7, 7}, {"2", 3, 6},
  };
  for (const Case& c : cases) {
    GameFixture fx;
    // The ratio has to be in the file before make() is called, so each case gets a fixture of its
    // own.
    fx.write("balance.json", std::string(R"({"love_gain_ratio": )") + c.ratio + "}");
    Game& g = fx.make();
    EXPECT_EQ(g._scale_love_gain(c.in), c.out) << c.ratio << " " << c.in;
  }
}

TEST_F(Affection, PinnedLabelsHoldUntilRemoved) {
  set_aff(*g, "b", "d", 50, 50);
  g->set_label("b", "d", "暧昧", false);
  g->_confirmed_pairs.insert(Game::_pkey("b", "d"));
  g->change_aff("b", "d", 100);
  g->change_aff("d", "b", 100);
  // With 100 both ways and a confirmation the numbers say 恋人, but the pin wins. Erasing it lets
  // the label be worked out again.
  EXPECT_EQ(g->pair_label("b", "d"), "暧昧");
  g->_pinned_labels.erase(Game::_pkey("b", "d"));
  EXPECT_EQ(g->pair_label("b", "d"), "恋人");
  // Pinning something else never removes a confirmation.
  g->set_label("b", "d", "朋友", true);
  EXPECT_TRUE(g->is_confirmed_pair("d", "b"));
  // Pinned with false, 恋人 is enough for lover_of but adds no confirmation.
  g->set_label("b", "c", "恋人", false);
  EXPECT_FALSE(g->is_confirmed_pair("b", "c"));
  EXPECT_EQ(g->lover_of(g->persons[3])->id, "b");  // pinned unconfirmed lovers count
}

TEST_F(Affection, FlushReportsFirstOrderAndSkipsPairsThatWentBack) {
  set_aff(*g, "player", "b", 20, 25);
  set_aff(*g, "c", "d", 30, 30);
  g->change_aff("player", "b", 5);  // 陌生人 -> 朋友, player named first
  g->change_aff("b", "player", 30);  // same pair again: still one entry, first order
  g->change_aff("c", "d", -25);      // 朋友 -> 仇人
  g->change_aff("c", "d", 25);       // ... and back
  // The flush compares each pair's first label with its present one. c and d are back at 30/30, so
  // their two changes leave no row.
  g->_flush_rel_rows();
  ASSERT_EQ(g->today_rows.size(), 1u);
  const ReportRow& row = g->today_rows[0];
  EXPECT_EQ(row.kind, "rel");
  EXPECT_EQ(row.title, "关系突破");
  EXPECT_EQ(row.text, "你 和 名b 成为了 朋友");
  EXPECT_EQ(row.persons, (std::vector<PersonPtr>{g->persons[0], g->persons[2]}));
  EXPECT_EQ(g->event_log.back(), Value::parse(R"({"day": 1, "text": "你 和 名b 成为了 朋友",
      "kind": "rel", "title": "关系突破", "pids": ["player", "b"]})"));
  EXPECT_TRUE(g->_pending_rel.empty());
}

// A row is titled by the way its pair moved: only a move up is a breakthrough.
TEST_F(Affection, LabelRowsAreTitledByTheWayThePairMoved) {
  struct Case {
    int from, to;
    const char* label;
    const char* title;
  };
  // A fall that ends at 仇人 has a title of its own, while a fall that stops at 陌生人 gets the neutral
  // one.
  const Case cases[] = {
      {20, 30, "朋友", "关系突破"},  // 陌生人 -> 朋友
      {30, 20, "陌生人", "关系变化"},  // 朋友 -> 陌生人
      {30, 5, "仇人", "关系破裂"},   // 朋友 -> 仇人
      {5, 20, "陌生人", "关系突破"},   // 仇人 -> 陌生人: a step up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    g->today_rows.clear();
    set_aff(*g, "c", "d", c.from, c.from);
    // The label may turn on either call. From 30 to 5 the first call is enough, but from 5 to 20
    // it takes both, since one side at 5 still means 仇人. There must be one row either way.
    g->change_aff("c", "d", c.to - c.from);
    g->change_aff("d", "c", c.to - c.from);
    g->_flush_rel_rows();
    ASSERT_EQ(g->today_rows.size(), 1u);
    EXPECT_TRUE(g->today_rows[0].text.ends_with(std::string("成为了 ") + c.label)) << g->today_rows[0].text;
    EXPECT_EQ(g->today_rows[0].title, c.title);
    EXPECT_EQ(text_of(g->event_log.back(), "title"), c.title);
  }
}

TEST_F(Affection, LoverQueriesAndRelations) {
  EXPECT_FALSE(g->any_lovers_exist());
  set_aff(*g, "c", "d", 70, 70);
  g->_confirmed_pairs.insert(Game::_pkey("c", "d"));
  EXPECT_EQ(g->_find_lover_pair(), (std::vector<PersonPtr>{g->persons[3], g->persons[4]}));
  EXPECT_EQ(g->lover_of(g->persons[4]), g->persons[3]);
  EXPECT_EQ(g->_confirmed_lover_of(g->persons[3]), g->persons[4]);

  set_aff(*g, "a", "b", 30, 5);
  set_aff(*g, "a", "c", 1, 1);
  set_aff(*g, "a", "d", 20, 15);
  // Sorted by the sum of both directions, highest first: b has 30 + 5, d has 20 + 15 and c has 1 +
  // 1.
  auto rel = g->relations_of(g->persons[1]);
  ASSERT_EQ(rel.size(), 4u);
  EXPECT_EQ(rel[0].other->id, "b");
  EXPECT_EQ(rel[0].aff_out, 30);
  EXPECT_EQ(rel[0].aff_in, 5);
  EXPECT_EQ(rel[1].other->id, "d");  // 35 ties with b; b came first in roster order
  EXPECT_EQ(rel[2].other->id, "c");
  EXPECT_EQ(rel[2].label, "仇人");
  EXPECT_EQ(rel[3].other->id, "player");
  EXPECT_TRUE(g->rel_flags("a", "b").empty());
  // Flags belong to the pair, so what is written as b, a is read back as a, b.
  g->rel_flags("b", "a")["出轨"] = true;
  EXPECT_TRUE(bool_of(g->rel_flags("a", "b"), "出轨"));
}

}  // namespace
}  // namespace cupid
