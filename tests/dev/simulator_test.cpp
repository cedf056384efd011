/*
 * Plays whole simulated games on a small content directory and checks the report, the exit status
 * and the files left behind. Most tests go through sim, which calls run_cupid_sim in this process
 * with string streams in place of the standard ones; batches_of then cuts the report into one
 * summary per batch. The SimulatorOnTown tests skip the command line and call play_run on a Game
 * whose state they can read afterwards. Progress is kept in cupid_progress.json in the data
 * directory, so tests use temporary directories to start from a known state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "core/game.h"
#include "core/game_config.h"
#include "dev/ending_sim/ending_simulator.h"
#include "dev/ending_sim/sim_main.h"
#include "platform/dev_log.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace cupid::sim {
namespace {

using cupid::testing::TempDir;

// The tests below expect status 0 for a finished run or help, 1 for content that cannot be played
// and 2 for a refused command line.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome sim(std::vector<std::string> args) {
  devlog::Capture quiet;  // the small town leaves the text files out
  std::ostringstream out, err;
  const int status = run_cupid_sim(args, out, err);
  return {status, out.str(), err.str()};
}

// Takes args by value, so the two directories are appended to a copy and the caller's list stays
// as it was.
Outcome sim_on_town(const TempDir& data, std::vector<std::string> args) {
  args.insert(args.end(), {"--base", SIM_TOWN_DIR, "--data", data.path()});
  return sim(args);
}

// Blank lines are kept as empty strings, which the check for the empty line before the legend
// counts on.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Text that does not parse gives an empty list, so a caller that expects endings fails on it
// instead of dereferencing nothing.
std::vector<std::string> endings_of(const std::string& collection) {
  auto parsed = parse_value(collection);
  return parsed ? (*parsed)["unlocked_endings"].get<std::vector<std::string>>() : std::vector<std::string>{};
}

// With a start position of 0, rfind can match at index 0 alone, so the rest of the string is not
// searched.
bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The report without the diagnostics: per batch its title, run lines, tally and means.
struct Batch {
  std::string title;
  int runs = 0;
  // The whole line, prefix included; an empty tally is therefore "   >>> " and not "".
  std::string tally;
  bool means = false;
  bool spread = false;
};

std::vector<Batch> batches_of(const std::string& out) {
  std::vector<Batch> batches;
  for (const std::string& line : lines_of(out)) {
    if (starts_with(line, "======== ")) batches.push_back({line});
    // Whatever comes before the first title belongs to no batch, and back() on an empty vector
    // would be undefined.
    if (batches.empty()) continue;
    // The prefixes contain one another, so the longest must be tested first: a means line also
    // starts with "   >>> ", and that in turn starts with the three spaces that mark a run. Tested
    // in the opposite order, means and tallies would be counted as runs.
    if (starts_with(line, "   >>> 均值 ")) {
      batches.back().means = true;
    } else if (starts_with(line, "   >>> 中位数 ")) {
      batches.back().spread = true;
    } else if (starts_with(line, "   >>> ")) {
      batches.back().tally = line;
    } else if (starts_with(line, "   ")) {
      ++batches.back().runs;
    }
  }
  return batches;
}

TEST(EndingSimulator, ReportHasEveryBatchInOrderThenTheLegend) {
  TempDir data;
  const Outcome o = sim_on_town(data, {"--runs", "10", "--per", "2", "--seed", "3"});
  ASSERT_EQ(o.status, 0) << o.err;
  const std::vector<Batch> batches = batches_of(o.out);
  ASSERT_EQ(batches.size(), 6u);
  const char* titles[] = {"======== 随机（无策略 / 首周目 / 真结局未解锁） ========",
                          "======== 策略 → true（显式解锁真结局） ========",
                          "======== 策略 → demon ========",
                          "======== 策略 → crash（专攻一人） ========",
                          "======== 策略 → cupid ========",
                          "======== 策略 → fail ========"};
  for (size_t i = 0; i < batches.size(); ++i) {
    EXPECT_EQ(batches[i].title, titles[i]);
    // The random batch takes its size from --runs, the five others from --per.
    EXPECT_EQ(batches[i].runs, i == 0 ? 10 : 2) << titles[i];
    EXPECT_TRUE(batches[i].means) << titles[i];
    EXPECT_TRUE(batches[i].spread) << titles[i];
    EXPECT_NE(batches[i].tally.find(" ×"), std::string::npos) << batches[i].tally;
  }
  const std::vector<std::string> lines = lines_of(o.out);
  // Guards the unsigned subtraction below, which would wrap round on a shorter report. The legend
  // is the last six lines, with a blank line before it at size - 7.
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[lines.size() - 7], "");
  EXPECT_TRUE(starts_with(lines[lines.size() - 6], "判定顺序（第30天日末）"));
  // The focus courtship is described on days 1 to 3 and every fifth day.
  EXPECT_NE(o.out.find("[专攻] 第3天"), std::string::npos);
  EXPECT_NE(o.out.find("[专攻] 第25天"), std::string::npos);
  EXPECT_EQ(o.out.find("[专攻] 第4天"), std::string::npos);
}

TEST(EndingSimulator, NoRandomRunsGiveATitleAndAnEmptyTallyAndOneRunPerTarget) {
  TempDir data;
  const Outcome o = sim_on_town(data, {"--runs", "0", "--per", "1"});
  ASSERT_EQ(o.status, 0) << o.err;
  const std::vector<Batch> batches = batches_of(o.out);
  ASSERT_EQ(batches.size(), 6u);
  EXPECT_EQ(batches[0].runs, 0);
  EXPECT_EQ(batches[0].tally, "   >>> ");
  EXPECT_FALSE(batches[0].means);
  for (size_t i = 1; i < batches.size(); ++i) EXPECT_EQ(batches[i].runs, 1) << batches[i].title;
  // The report opens with a line break, then the title, the bare tally prefix and a blank line;
  // position 0 pins this to the very start of the output.
  EXPECT_EQ(o.out.rfind("\n======== 随机（无策略 / 首周目 / 真结局未解锁） ========\n   >>> \n\n", 0), 0u);
}

TEST(EndingSimulator, TheSameSeedReplaysByteForByteAndAnotherSeedDoesNot) {
  // A directory for each run: a shared one would hand the progress written by the first run to the
  // second, and the two would no longer start alike.
  TempDir first, second, third;
  const Outcome a = sim_on_town(first, {"--runs", "10", "--per", "2", "--seed", "42"});
  const Outcome b = sim_on_town(second, {"--runs", "10", "--per", "2", "--seed", "42"});
  const Outcome c = sim_on_town(third, {"--runs", "10", "--per", "2", "--seed", "43"});
  ASSERT_EQ(a.status, 0);
  EXPECT_EQ(a.out, b.out);
  EXPECT_EQ(read_file(first.file("cupid_progress.json")), read_file(second.file("cupid_progress.json")));
  EXPECT_NE(a.out, c.out);
  // The chosen data directory receives the unlock that a cupid or demon run earned.
  ASSERT_NE(a.out.find("\n   demon_ending "), std::string::npos);
  // This needs a run that really ended in demon_ending, hence the assertion before it. If a change
  // to the game shifts what seed 42 plays, that assertion fails first and another seed has to be
  // chosen.
  EXPECT_EQ((*parse_value(*read_file(first.file("cupid_progress.json"))))["true_ending_unlocked"], true);
}

TEST(EndingSimulator, UnseededBatchesDiffer) {
  TempDir first, second;
  // With --per 0 the random batch alone supplies the runs, so the difference has to come from
  // there.
  EXPECT_NE(sim_on_town(first, {"--runs", "10", "--per", "0"}).out,
            sim_on_town(second, {"--runs", "10", "--per", "0"}).out);
}

class SimulatorOnTown : public ::testing::Test {
 protected:
  // Call it once per test, after writing any progress file the game should find. The three objects
  // are built on one another, and on a second call assigning config would destroy the old one
  // while the previous game still exists.
  Game& make(std::uint64_t seed) {
    devlog::Capture quiet;
    config = std::make_unique<GameConfig>(SIM_TOWN_DIR);
    game = std::make_unique<Game>(*config, data.path(), data.path());
    simulator = std::make_unique<EndingSimulator>(*game, out, seed);
    return *game;
  }
  // Reads the file anew on each call. A missing file and one that does not parse both give
  // nullopt.
  std::optional<Value> progress() const {
    auto text = read_file(data.file("cupid_progress.json"));
    return text ? parse_value(*text) : std::nullopt;
  }
  // Members are destroyed in reverse order, so the simulator goes before the game, the game before
  // its config, and the temporary directory last. Keep this order when adding members.
  TempDir data;
  std::ostringstream out;
  std::unique_ptr<GameConfig> config;
  std::unique_ptr<Game> game;
  std::unique_ptr<EndingSimulator> simulator;
};

TEST_F(SimulatorOnTown, CupidOrDemonEndingUnlocksTheHiddenEndingInTheProgressFile) {
  // The ending is known already and the run pretends the unlock: the game writes nothing itself.
  data.write("cupid_progress.json",
             R"({"true_ending_unlocked": false, "unlocked_endings": ["demon_ending"]})");
  make(1);
  RunRecord run;
  // The strategy aims at an ending without being certain to reach it, so up to 20 runs are tried.
  // The loop stops at the first hit, which leaves that run in the record checked below.
  for (int i = 0; i < 20 && run.ending != "demon_ending"; ++i) {
    run = simulator->play_run(Policy::strategy, "demon", true);
  }
  ASSERT_EQ(run.ending, "demon_ending");
  ASSERT_TRUE(progress());
  EXPECT_EQ((*progress())["true_ending_unlocked"], true);
  // The game in memory must agree with the file once the run is over.
  EXPECT_TRUE(game->true_ending_unlocked);
}

TEST_F(SimulatorOnTown, ARunThatPretendsTheUnlockLeavesThePlayersCollectionLocked) {
  make(1);
  RunRecord run = simulator->play_run(Policy::strategy, "true", true);
  ASSERT_EQ(run.ending, "true_ending");
  ASSERT_TRUE(progress());
  // The pretended unlock holds for the run and must not reach the file, although the ending it
  // made possible is still collected.
  EXPECT_EQ((*progress())["true_ending_unlocked"], false);
  EXPECT_EQ((*progress())["unlocked_endings"], Value::array({"true_ending"}));
}

// The reverse of the test above: the run is played as if locked, while the true already in the
// file has to survive it.
TEST_F(SimulatorOnTown, ARunWithTheUnlockWithheldKeepsThePlayersUnlock) {
  data.write("cupid_progress.json", R"({"true_ending_unlocked": true, "unlocked_endings": []})");
  make(5);
  RunRecord run = simulator->play_run(Policy::strategy, "fail", false);
  ASSERT_FALSE(run.ending.empty());
  EXPECT_EQ((*progress())["true_ending_unlocked"], true);
  // Compared with the ending actually reached, because a run aimed at "fail" may end otherwise.
  EXPECT_EQ((*progress())["unlocked_endings"], Value::array({run.ending}));
}

TEST_F(SimulatorOnTown, RunRecordsTheFiguresOfTheGameAtTheEnd) {
  make(2);
  // play_run leaves the game in its final state, so the record can be compared with the live
  // fields directly.
  const RunRecord run = simulator->play_run(Policy::focus, "crash", false);
  EXPECT_EQ(run.day, game->day);
  EXPECT_EQ(run.love, game->love);
  EXPECT_EQ(run.hate, game->hate);
  EXPECT_EQ(run.clues, static_cast<int>(game->clues.size()));
  EXPECT_EQ(run.pl, game->behavior_flags.contains("player_lover"));
  // Must stop the test when empty, since the next line looks the person up by this id and
  // dereferences the result.
  ASSERT_FALSE(run.focus.empty());
  EXPECT_NE(game->person_by_id(run.focus)->is_male(), game->player->is_male());
  EXPECT_GT(run.epd, 0.0);
  EXPECT_LE(run.epd, EVENTS_PER_DAY + 1);  // the mop-up may add one past the pace
}

TEST(EndingSimulator, CardNobodyCanTakeEndsTheRunAndIsDiagnosedTwiceAtMost) {
  TempDir content, data;
  for (const char* file : {"balance.json", "characters.json", "cards.json", "endings.json"}) {
    content.write(file, *read_file(std::string(SIM_TOWN_DIR) + "/" + file));
  }
  // Two events are left: "walk" asks for no card, and "tease" needs a 纵情 card but also an
  // affection of at least 99 on both sides. A card of that type therefore cannot be spent, and the
  // run is expected to end on day 7 with card_fail_ending.
  content.write("events.json", R"({"events": [
    {"id": "walk", "title": "散步", "slots": [{}, {}]},
    {"id": "tease", "title": "撩拨", "slots": [{}, {}], "required_card_types": ["纵情"],
     "pair_rules": {"min_aff_each": 99}}]})");
  const Outcome o = sim({"--runs", "3", "--per", "0", "--seed", "1", "--base", content.path(),
                         "--data", data.path()});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("   card_fail_ending 第 7天"), std::string::npos) << o.out;
  int diagnosed_days = 0;
  for (const std::string& line : lines_of(o.out)) diagnosed_days += starts_with(line, "[诊断] 第7天");
  // Three runs are played, but the diagnosis is printed for two of them; each true result of
  // starts_with adds 1.
  EXPECT_EQ(diagnosed_days, 2);
  EXPECT_NE(o.out.find("    tease 槽位数=2 配对规则={\"min_aff_each\":99}"), std::string::npos);
  EXPECT_NE(o.out.find("      试卡：双方好感均需 ≥99"), std::string::npos) << o.out;
}

TEST(EndingSimulator, ThePlayersSaveIsThereAgainAfterABatch) {
  TempDir data;
  data.write("cupid_save.json", R"({"day": 12})");
  ASSERT_EQ(sim_on_town(data, {"--runs", "2", "--per", "0"}).status, 0);
  // A deleted save would fail as well, because an empty optional does not equal the text.
  EXPECT_EQ(read_file(data.file("cupid_save.json")), R"({"day": 12})");
}

TEST(EndingSimulator, ANewDataDirectoryIsCreatedAndGetsOnlyTheCollection) {
  TempDir parent;
  const std::string data = parent.file("new/sim");
  const Outcome o = sim({"--runs", "2", "--per", "0", "--seed", "1", "--base", SIM_TOWN_DIR, "--data", data});
  ASSERT_EQ(o.status, 0) << o.err;
  const auto entries = list_directory(data);
  ASSERT_TRUE(entries);
  // One entry means that no save file of a simulated game stays behind; the size is asserted
  // before the first entry is read.
  ASSERT_EQ(entries->size(), 1u);
  EXPECT_EQ((*entries)[0].name, "cupid_progress.json");
  EXPECT_FALSE(endings_of(*read_file(join_path(data, "cupid_progress.json"))).empty());
}

// A batch on content the game could not read would quietly play built-in defaults (no events,
// failure endings) and look like a result: the simulator stops instead, and says why.
TEST(EndingSimulator, ContentThatFailsToLoadOrHoldsNoEventStopsTheBatch) {
  struct Case {
    const char* what;
    const char* base_events;  // nullptr: the small town's
    const char* pack_events;  // nullptr: no pack
    const char* error_part;
  };
  const Case cases[] = {
      {"trailing comma", "{\"events\": [\n  {\"id\": \"walk\"},\n]}", nullptr, "events.json: line 3, column 1: unexpected ']'"},
      {"no events", R"({"events": []})", nullptr, "no event can ever appear"},
      {"a pack removes them all", R"({"events": [{"id": "walk", "slots": [{}, {}]}]})",
       R"({"events": [{"id": "walk", "remove": true}]})", "no event can ever appear"},
      {"broken pack file", nullptr, "{\"events\": [}", "pack/events.json: line 1, column 13"},
  };
  for (const Case& c : cases) {
    TempDir content, data;
    for (const auto& entry : std::filesystem::directory_iterator(SIM_TOWN_DIR)) {
      content.write(entry.path().filename().string(), *read_file(entry.path().string()));
    }
    // Has to follow the copying, which would otherwise put the town's events.json back over the
    // broken one.
    if (c.base_events != nullptr) content.write("events.json", c.base_events);
    std::vector<std::string> args = {"--runs", "2", "--per", "0", "--base", content.path(), "--data", data.path()};
    if (c.pack_events != nullptr) {
      content.write("pack/events.json", c.pack_events);
      args.insert(args.end(), {"--config", content.file("pack")});
    }
    const Outcome o = sim(args);
    EXPECT_EQ(o.status, 1) << c.what;
    // No partial report may appear, not even a title, since it could be taken for a result.
    EXPECT_EQ(o.out, "") << c.what;
    EXPECT_TRUE(starts_with(o.err, "cupid-sim: ")) << c.what;
    EXPECT_NE(o.err.find(c.error_part), std::string::npos) << c.what << ": " << o.err;
  }
}

TEST(EndingSimulator, BadCommandLinesAreRefusedOnStandardError) {
  TempDir data({"cupid_save.json"});
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--runs", "-5"},
                                             {"--bogus"},
                                             {"--config", data.file("missing")},
                                             {"--data", data.file("cupid_save.json/x")}}) {
    const Outcome o = sim(args);
    EXPECT_EQ(o.status, 2) << ::testing::PrintToString(args);
    EXPECT_TRUE(starts_with(o.err, "cupid-sim: ")) << o.err;
    EXPECT_EQ(o.out, "");
  }
  // Help is no error: it goes to standard output with status 0.
  const Outcome help = sim({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(starts_with(help.out, "Usage: cupid-sim"));
}

}  // namespace
}  // namespace cupid::sim
