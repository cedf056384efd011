// Content and save files are untrusted: whatever number they hold, the run never wraps a
// day, never hangs and never loses the player's progress.
#include <gtest/gtest.h>

#include <map>

#include "platform/dev_log.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text_format.h"
#include "support/game_fixture.h"
#include "support/town.h"

namespace cupid {
namespace {

using testing::GameFixture;
using testing::make_town;

// Shared by the tests that settle days on hand-written content. It is written as endings.json, so
// a settlement has ending definitions to look up.
constexpr const char* ENDINGS = R"({"endings": [{"id": "card_fail_ending"}, {"id": "fail_ending"}]})";

// The marker stands unquoted where a number belongs, so the text is not valid JSON until with()
// has replaced it. Each test can then put in a length far outside int, such as 99999999999, which
// reaches the parser as a number and not as a string.
constexpr const char* ONE_EVENT = R"({"events": [
  {"id": "walk", "title": "散步", "slots": [{}], "deadline_days": %DEADLINE%, "spawn_chance": 1}]})";

std::string with(std::string text, const std::string& marker, const std::string& value) {
  return replace_all(std::move(text), marker, value);
}

TEST(UntrustedNumbers, NeverExpiringLengthsMeanNever) {
  // A card that never expires survives the first settlement; the run goes on.
  {
    GameFixture fx;
    fx.write("cards.json", testing::BASIC_CARDS);
    fx.write("endings.json", ENDINGS);
    fx.write("balance.json", R"({"card_expire_days": 99999999999, "initial_cards": ["pull_1"]})");
    Game& g = fx.make();
    g.new_game("女", 0);
    ASSERT_EQ(g.hand.size(), 1u);
    // 99999999999 does not fit an int. The expiry day is held at INT_MAX, which stands for never,
    // instead of being cut to some nearby or negative day. Adding the current day must not push it
    // past INT_MAX either, and days_left(1) is then a plain subtraction: INT_MAX - 1.
    EXPECT_EQ(g.hand[0]->expires_day, INT_MAX);
    EXPECT_EQ(g.hand[0]->days_left(1), INT_MAX - 1);
    DailyReport r = g.settle_day();
    EXPECT_EQ(r.ending_id, "");
    EXPECT_TRUE(g.hand[0]->in_hand());
  }
  // An event that never runs out stays on the map.
  {
    GameFixture fx;
    fx.write("events.json", with(ONE_EVENT, "%DEADLINE%", "99999999999"));
    fx.write("endings.json", ENDINGS);
    Game& g = fx.make();
    g.new_game("女", 0);
    ASSERT_EQ(g.active_events.size(), 1u);
    EXPECT_EQ(g.active_events[0]->deadline_day, INT_MAX);
    g.settle_day();
    EXPECT_EQ(g.active_events.size(), 1u);
    EXPECT_EQ(g.active_events[0]->remaining_days(1), INT_MAX - 1);
  }
  // A definition that never respawns does not come back the next day.
  {
    GameFixture fx;
    // A deadline of 0 days makes the walk run out at the first settlement, which is what starts
    // the respawn cooldown checked below.
    fx.write("events.json", with(ONE_EVENT, "%DEADLINE%", "0"));
    fx.write("endings.json", ENDINGS);
    fx.write("balance.json", R"({"event_respawn_cooldown_days": 99999999999})");
    Game& g = fx.make();
    g.new_game("女", 0);
    ASSERT_EQ(g.active_events.size(), 1u);
    g.settle_day();  // the walk fails and cools down
    // The cooldown is kept per definition id, not per instance. It saturates at INT_MAX like the
    // expiry days above, so no later day can reach it.
    EXPECT_EQ(g._def_cooldown["walk"], INT_MAX);
    // With spawn_chance 1 the walk would be back on the map as soon as its cooldown ended, so an
    // empty map on days 2 to 10 shows that the cooldown holds. Each day is advanced first and then
    // settled, as in a real run.
    for (int d = 2; d <= 10; ++d) {
      g.advance_day();
      EXPECT_TRUE(g.active_events.empty()) << "day " << d;
      g.settle_day();
    }
  }
}

TEST(UntrustedNumbers, LoopCountsAreHeldToTheirBoundsWithOneWarningEach) {
  struct Case {
    const char* balance;
    const char* key;
    Value held;
  };
  // Both ends of each range are covered. A pair is held element by element, so [-3, 1e12] becomes
  // [0, 20], and a fraction below the minimum, 0.5 days, comes up to 1.
  const Case cases[] = {
      {R"({"random_rolls": [2000000000, 2000000000]})", "random_rolls", Value::parse("[20, 20]")},
      {R"({"idle_random_rolls": [-3, 1e12]})", "idle_random_rolls", Value::parse("[0, 20]")},
      {R"({"pv_chain_boost_multiplier": 2000000000})", "pv_chain_boost_multiplier", 10},
      {R"({"night_boost_min_events": 99999999999})", "night_boost_min_events", 20},
      {R"({"total_days": 99999999999})", "total_days", 365},
      {R"({"total_days": -4})", "total_days", 1},
      {R"({"total_days": 0.5})", "total_days", 1},
      {R"({"ap_per_day": 1000000})", "ap_per_day", 12},
  };
  for (const Case& c : cases) {
    GameFixture fx;
    fx.write("balance.json", c.balance);
    // The capture is opened before the GameConfig is built, so that a warning given while the file
    // is loaded is counted as well.
    devlog::Capture log;
    GameConfig cfg(fx.content.path());
    EXPECT_EQ(cfg.b(c.key), c.held) << c.balance;
    // The count is per key, not per number: both elements of random_rolls are too large in the
    // first case, and still one warning is expected.
    EXPECT_EQ(log.count("配置数值超出范围"), 1) << c.balance;
    EXPECT_TRUE(log.contains(fx.content.file("balance.json") + " 的 " + c.key)) << c.balance;
  }
  // The counterpart to the cases above: values inside their bounds must give no warning at all, or
  // ordinary content would fill the log.
  GameFixture packaged_like;
  packaged_like.write("balance.json", R"({"random_rolls": [1, 2], "total_days": 30})");
  devlog::Capture log;
  GameConfig cfg(packaged_like.content.path());
  EXPECT_EQ(log.count("配置数值超出范围"), 0);
}

TEST(UntrustedNumbers, HugeRollsAndBoostsStillEndTheDay) {
  GameFixture fx;
  // More town notices than a day's rolls may take (each happens once a day).
  std::string notices;
  // The comma goes before every notice but the first, which keeps the array valid JSON. With 25
  // distinct notices against a limit of 20 rolls, the limit decides the number of rows and not a
  // shortage of notices.
  for (int i = 0; i < 25; ++i) notices += std::string(i ? "," : "") + R"({"text": "风来了)" + std::to_string(i) + R"(。"})";
  fx.write("events.json", R"({
    "events": [{"id": "pv_coffee", "title": "咖啡", "slots": [{}], "spawn_chance": 1,
                "optional_card_types": ["纵情"]}],
    "random_events": [)" + notices + "]}");
  fx.write("endings.json", ENDINGS);
  fx.write("balance.json", R"({"random_rolls": [2000000000, 2000000000],
    "idle_random_rolls": [2000000000, 2000000000], "pv_chain_boost_multiplier": 2000000000,
    "night_boost_min_events": 2000000000, "max_same_def_active": 2000000000})");
  Game& g = fx.make();
  g.new_game("女", 0);
  // A max_same_def_active of two billion does not multiply the event: day 1 opens with a single
  // pv_coffee.
  EXPECT_EQ(g.active_events.size(), 1u);
  DailyReport r = g.settle_day();
  int random_rows = 0;
  for (const auto& row : r.rows) random_rows += row.kind == "random";
  // Both ends of the roll range are held to 20, so the draw between them has one possible result
  // and the count can be checked exactly.
  EXPECT_EQ(random_rows, 20);
  while (g.day < 6) g.advance_day();  // a night: the quota spawns at most 20
  EXPECT_LE(g.active_events.size(), 25u);
}

TEST(UntrustedNumbers, DrawnStartingAffectionStaysInsideZeroToHundred) {
  struct Case {
    const char* range;
    int low, high;
  };
  // The first two ranges lie wholly outside 0 to 100 and collapse onto the nearer end, so all
  // affections must equal that end. The third crosses both ends, and its draws may fall anywhere
  // in between.
  const Case cases[] = {{"[-50, -10]", 0, 0}, {"[150, 300]", 100, 100}, {"[-20, 120]", 0, 100}};
  for (const Case& c : cases) {
    GameFixture fx;
    fx.write("characters.json", R"({"initial": [{"id": "a"}, {"id": "b"}], "pool": [{"id": "p"}]})");
    // join_days puts a recruit offer on day 2. The test can then check a newcomer's affections
    // along with those drawn by new_game.
    fx.write("balance.json", std::string(R"({"join_days": [2], "initial_affection_range": )") +
                                 c.range + "}");
    Game& g = fx.make();
    g.new_game("女", 0);
    g.advance_day();
    ASSERT_NE(g.accept_join(0), nullptr) << c.range;  // recruits draw from the same range
    // The player, the two initial characters and the recruit.
    ASSERT_EQ(g.persons.size(), 4u);
    for (const auto& a : g.persons) {
      for (const auto& b : g.persons) {
        // Affection is directed: a's for b and b's for a are separate values. The double loop
        // therefore visits both orders, 12 pairs for four persons, and skips only a person paired
        // with themselves.
        if (a == b) continue;
        EXPECT_GE(g.get_aff(a->id, b->id), c.low) << c.range << " " << a->id << ">" << b->id;
        EXPECT_LE(g.get_aff(a->id, b->id), c.high) << c.range << " " << a->id << ">" << b->id;
      }
    }
  }
}

// A real save of day 1 with some fields replaced, loaded into a fresh game.
class SavedNumbers : public ::testing::Test {
 protected:
  // The content files must be written before make(), which builds the game on them. new_game()
  // must run here too, because load_with() starts from the save it leaves on disk.
  void SetUp() override {
    fx.write("cards.json", testing::BASIC_CARDS);
    fx.write("endings.json", ENDINGS);
    fx.write("events.json", with(ONE_EVENT, "%DEADLINE%", "3"));
    fx.write("balance.json", R"({"card_deal_days": [2], "total_days": 30})");
    g = &fx.make();
    g->new_game("女", 0);
  }
  // Replaces whole top-level fields of the save at save_path and loads the result into the same
  // game. The edited save stays on disk, so a second call builds on what is there then, not on the
  // untouched day 1 save. Returns what load_game() returns, so a refused save shows as false.
  bool load_with(const Value& changes) {
    Value save = *parse_value(*read_file(g->save_path()));
    for (auto it = changes.begin(); it != changes.end(); ++it) save[it.key()] = *it;
    replace_file_atomically(g->save_path(), dump_value(save));
    return g->load_game();
  }
  GameFixture fx;
  // Points at the game that fx made, so it is usable only as long as fx lives.
  Game* g = nullptr;
};

TEST_F(SavedNumbers, AnyDayIsHeldInsideTheRun) {
  struct Case {
    Value day;
    int loaded;
  };
  // The run has 30 days, so a loaded day is held to 1 to 30: -5 becomes 1, 12 stays, and 45
  // becomes 30. The last case does not even fit an int and must still arrive as 30, not as a
  // wrapped value.
  const Case cases[] = {{-5, 1}, {0, 1}, {12, 12}, {45, 30}, {INT_MAX, 30}, {99999999999, 30}};
  for (const Case& c : cases) {
    ASSERT_TRUE(load_with(Value{{"day", c.day}})) << c.day;
    EXPECT_EQ(g->day, c.loaded) << c.day;
    EXPECT_FALSE(g->game_over) << c.day;
  }
  // The last day is still played: it ends with its settlement, not before.
  ASSERT_TRUE(load_with(Value{{"day", 999}}));
  // 999 is loaded as day 30. The loading leaves the game open, and this settlement is what yields
  // the ending id.
  EXPECT_FALSE(g->settle_day().ending_id.empty());
}

// Adding one to an int at INT_MAX is undefined behaviour in C++. Holding the counters well below
// it on load leaves room for every increment in the rest of a run.
TEST_F(SavedNumbers, CountersAtTheLargestIntegerAreBoundedAndCountOn) {
  // A save's counters are held to a million on load, so the next card and event count on.
  ASSERT_TRUE(load_with(Value{{"deal_index", INT_MAX}, {"card_seq", INT_MAX}, {"inst_seq", INT_MAX}}));
  g->settle_day();
  g->advance_day();  // day 2 deals a card and spawns the walk again
  // Each counter was loaded as 1000000 and went up by exactly one: one card dealt, one card
  // numbered, one event spawned.
  EXPECT_EQ(g->_deal_index, 1000001);
  EXPECT_EQ(g->_card_seq, 1000001);
  EXPECT_EQ(g->_inst_seq, 1000001);
  EXPECT_EQ(g->hand.back()->acquired_day, 2);
}

// The two weights add up to 3000000000, above the int maximum of 2147483647, so a total kept in an
// int would overflow and spoil the draw. Equal weights must share the draws equally, however large
// they are.
TEST(UntrustedNumbers, HugeCardWeightsDealEvenly) {
  GameFixture fx;
  fx.write("cards.json", R"({"cards": [{"id": "a", "deal_weight": 1500000000},
                                       {"id": "b", "deal_weight": 1500000000}]})");
  fx.write("balance.json", R"({"card_deal_mode": "random"})");
  Game& g = fx.make();
  g.new_game("女", 0);
  std::map<std::string, int> counts;
  const int draws = 6000;
  for (int i = 0; i < draws; ++i) ++counts[text_of(g._roll_deal_card(), "id")];
  // For a fair split of 6000 draws the standard deviation of the share is about 0.0065, so a
  // tolerance of 0.03 leaves more than four deviations for chance.
  EXPECT_NEAR(counts["a"] / double(draws), 0.5, 0.03);
}

// The halves are meant as decimal halves. 0.7 has no exact binary form, and 45 x 0.7 in doubles
// comes out just below 31.5, so plain rounding of the product would give 31 where 32 is expected.
TEST(UntrustedNumbers, DecimalHalvesRoundAwayFromZero) {
  struct Case {
    const char* balance;
    int fatigue;  // of both persons before the event
    int value;
    int love;
  };
  const Case cases[] = {
      {R"({"fatigue": {"soft_mult": 0.7}})", 5, 45, 32},  // 45 x 0.7 = 31.5
      {R"({"love_gain_ratio": 0.7})", 0, 45, 32},
      {R"({"love_gain_ratio": 0.3})", 0, 5, 2},  // 1.5
      {R"({"fatigue": {"soft_mult": 0.7}})", 5, 15, 11},  // 10.5
  };
  for (const Case& c : cases) {
    GameFixture fx;
    fx.write("events.json", R"({"events": [{"id": "e", "slots": [{}, {}],
        "success_effects": [{"type": "CHANGE_LOVE", "value": )" +
                                std::to_string(c.value) + "}]}]}");
    fx.write("balance.json", c.balance);
    Game& g = fx.make();
    make_town(g, {{"a", "女"}, {"b", "男"}});
    EventPtr ev = g._spawn_instance(g.config().get_event_def("e"));
    ev->assigned = {g.person_by_id("a"), g.person_by_id("b")};
    // Fatigue has to be set before the event is executed, because the soft_mult cases need tired
    // persons for the multiplier to apply. The love_gain_ratio cases keep it at 0, so one factor
    // is tested at a time.
    for (const auto& p : ev->assigned) p->fatigue = c.fatigue;
    g._execute_arranged(ev);
    EXPECT_EQ(g.love, c.love) << c.balance << " value " << c.value;
  }
}

// Only "男" counts as a man. "女", "F" and an empty gender all fall on the other side, so a pair is
// opposite when exactly one of the two is "男". The same answer is required from the pair rule, the
// occupation check and the validation of a whole assignment, which must not drift apart.
TEST(UntrustedNumbers, GenderIsManOrNotMan) {
  GameFixture fx;
  fx.write("events.json", R"({"events": [{"id": "shop", "slots": [{}, {}], "window": [99, 99],
    "spawn_conditions": [{"type": "occupation_pair", "a": "花店店主", "b": "兽医"}]}]})");
  Game& g = fx.make();
  struct Case {
    const char* a;
    const char* b;
    bool pair;
  };
  const Case cases[] = {{"女", "", false}, {"F", "女", false}, {"", "F", false},
                        {"男", "男", false}, {"", "男", true},  {"男", "F", true}};
  for (const Case& c : cases) {
    make_town(g, {{"a", c.a, "亲切", "花店店主"}, {"b", c.b, "亲切", "兽医"}});
    const PersonPtr a = g.person_by_id("a"), b = g.person_by_id("b");
    const std::string refusal = g._pair_rule_error(a, b, Value{{"opposite_gender", true}});
    EXPECT_EQ(refusal.empty(), c.pair) << "'" << c.a << "' '" << c.b << "'";
    EXPECT_EQ(g._pair_has_occupation(a, b, "花店店主", "兽医", true), c.pair) << c.a << c.b;
    EventPtr ev = g._spawn_instance(g.config().get_event_def("shop"));
    ev->assigned = {a, b};
    EXPECT_EQ(g.validate_assignment(*ev, ev->assigned, nullptr).empty(), c.pair) << c.a << c.b;
    // Removes this case's event before the next make_town() builds a new pair under the same ids.
    g.active_events.clear();
  }
}

TEST(UntrustedNumbers, PortraitsFollowTheSameGenderRule) {
  GameFixture fx;
  fx.portraits({"NPC_f_1.png", "NPC_f_2.png", "NPC_m_1.png"});
  fx.write("characters.json", R"({"initial": [{"id": "f", "gender": "F"}, {"id": "e", "gender": ""},
                                              {"id": "m", "gender": "男"}]})");
  Game& g = fx.make();
  g.new_game("女", 0);
  auto face = [&](const char* id) { return text_of(g.person_by_id(id)->look, "face_path"); };
  EXPECT_EQ(face("m"), "assets/portraits/NPC_m_1.png");
  EXPECT_TRUE(face("f").starts_with("assets/portraits/NPC_f_")) << face("f");
  EXPECT_TRUE(face("e").starts_with("assets/portraits/NPC_f_")) << face("e");
  // Two persons share the f portraits and there are two such files, so neither needs to repeat the
  // other's face.
  EXPECT_NE(face("f"), face("e"));
}

namespace extreme {

// Every number of a value replaced by `n`.
void replace_numbers(Value& v, const Value& n) {
  if (v.is_number()) {
    v = n;
  } else if (v.is_object() || v.is_array()) {
    for (Value& child : v) replace_numbers(child, n);
  }
}

// Fills every slot and the card slot of every live event with the first that fits.
void arrange_greedily(Game& g) {
  // Iterates over a copy, so the loop does not depend on active_events keeping its shape while
  // assignments are made.
  const std::vector<EventPtr> live = g.active_events;
  for (const EventPtr& ev : live) {
    for (int slot = 0; slot < static_cast<int>(ev->slots().size()); ++slot) {
      for (const PersonPtr& p : g.persons) {
        // An empty string means the person was accepted; otherwise it holds the refusal and the
        // next person is tried. A slot nobody fits simply stays empty.
        if (g.try_assign_person(ev, p, slot).empty()) break;
      }
    }
    for (const CardPtr& c : g.in_hand_cards()) {
      if (g.try_assign_card(ev, c).empty()) break;
    }
  }
}

}  // namespace extreme

// The packaged content with every number at an extreme, played greedily to the end, with a
// save and a reload on the way. A sanitizer build checks that no step is undefined.
TEST(UntrustedNumbers, WholeRunsOnExtremeFilesEnd) {
  const Value extremes[] = {INT_MAX, INT_MIN, 99999999999, -99999999999, 0, 1e300, 0.5};
  for (const Value& n : extremes) {
    GameFixture fx;
    for (const char* file : {"balance.json", "events.json", "cards.json", "characters.json",
                             "endings.json", "texts.json"}) {
      Value content = *parse_value(*read_file(join_path(default_config_dir(), file)));
      if (std::string(file) != "texts.json") extreme::replace_numbers(content, n);
      // Has to come after replace_numbers(), which would overwrite it.
      if (std::string(file) == "balance.json") content["total_days"] = 30;  // held to 365 anyway
      fx.write(file, dump_value(content));
    }
    Game& g = fx.make(3);
    g.new_game("男", 0);
    int days = 0;
    bool ended = false;
    // The day limit turns an endless run into a failed check: with 30 days the loop makes at most
    // 31 rounds, and EXPECT_TRUE(ended) then reports the extreme that never finished.
    while (!ended && days <= g.total_days()) {
      ++days;
      extreme::arrange_greedily(g);
      if (!g.current_join_offer().empty()) g.accept_join(0);
      DailyReport r = g.settle_day();
      ended = !r.ending_id.empty();
      // Every third day the game goes on from its own save. The reload sits between settlement and
      // the next day, so the state just settled has to survive being written out and read back
      // with extreme numbers in it.
      if (days % 3 == 0 && !ended) {
        ASSERT_TRUE(g.load_game()) << n;
      }
      g.advance_day();
    }
    EXPECT_TRUE(ended) << n;
    EXPECT_GE(g.love, 0) << n;
    EXPECT_GE(g.hate, 0) << n;
    for (const auto& [key, aff] : g._aff) {
      EXPECT_TRUE(aff >= 0 && aff <= 100) << n << " " << key << " " << aff;
    }
  }
}

}  // namespace
}  // namespace cupid
