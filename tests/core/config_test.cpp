/*
 * Checks how GameConfig loads a content directory and answers lookups from it. Each test writes a
 * few JSON files, builds a config on that directory and then reads through the typed getters or
 * the stores themselves. Loading happens in the constructor: file content is laid over built-in
 * defaults, so a missing or unusable file costs a warning and not a failure. Tests that count
 * warnings therefore start the log capture before they build the config.
 */
#include "core/game_config.h"

#include <gtest/gtest.h>

#include "platform/dev_log.h"
#include "support/temp_dir.h"

namespace cupid {
namespace {

using testing::TempDir;

// A content directory holding only the given files.
struct ContentDir {
  TempDir dir;
  explicit ContentDir(std::initializer_list<std::pair<std::string, std::string>> files) {
    for (const auto& [name, text] : files) dir.write(name, text);
  }
};

TEST(GameConfigLoading, MissingAndMalformedFilesKeepDefaultsWithOneWarningEach) {
  // Four ways to be unusable: valid JSON that is a list where a dictionary is needed, text cut off
  // early, 200000 nested lists, which would exhaust the stack of a parser that recursed without a
  // limit, and plain prose. All four must end in the same warning.
  ContentDir content({{"balance.json", "[1, 2]"},
                      {"texts.json", "{\"a\": "},
                      {"cards.json", std::string(200000, '[')},
                      {"events.json", "not json at all"}});
  devlog::Capture log;
  GameConfig cfg(content.dir.path());
  EXPECT_EQ(log.count("配置解析失败，使用默认值："), 4);
  EXPECT_TRUE(log.contains("配置解析失败，使用默认值：" + content.dir.file("balance.json")));
  // The text is six characters long, so the input ends at column 7.
  EXPECT_TRUE(log.contains(content.dir.file("texts.json") + ": line 1, column 7: unexpected end of input"));
  // Only the broken files count as load problems; the four missing ones are logged but not listed
  // here.
  EXPECT_EQ(cfg.load_problems().size(), 4u);
  EXPECT_EQ(log.count("配置缺失，使用默认值："), 4);  // characters, endings and the two skit files
  EXPECT_TRUE(log.contains("配置缺失，使用默认值：" + content.dir.file("characters.json")));
  EXPECT_EQ(cfg.b_int("fatigue.hard", 0), 5);
  // These containers come from the defaults, so code that indexes into them needs no type check
  // after a failed load.
  EXPECT_TRUE(cfg.get_all_event_defs().is_array());
  EXPECT_TRUE(cfg.events["random_events"].is_array());
  EXPECT_TRUE(cfg.skits["title_cards"].is_object());
  EXPECT_EQ(cfg.txt("game.no_ap", "行动力不足"), "行动力不足");
}

TEST(GameConfigLoading, MergeReplacesListsAndMergesDefaultDictionaries) {
  // Lists are replaced whole, dictionaries are merged key by key: exam_days becomes just [7],
  // while fatigue takes soft 4 from the file and keeps hard 5 from the defaults.
  ContentDir content({{"balance.json", R"({
      "fatigue": {"soft": 4, "_note": "designers' comment"},
      "exam_days": [7],
      "_top": 1,
      "new_key": {"_kept": true}
    })"},
                      {"characters.json", R"({"_x": 1, "initial": [{"id": "a", "_rolled": true}]})"}});
  devlog::Capture log;
  GameConfig cfg(content.dir.path());
  EXPECT_EQ(cfg.b_int("fatigue.soft", 0), 4);
  EXPECT_EQ(cfg.b_int("fatigue.hard", 0), 5);
  EXPECT_EQ(cfg.b_int("total_days", 0), 30);
  EXPECT_EQ(cfg.b_array("exam_days"), Value::parse("[7]"));
  EXPECT_FALSE(cfg.balance.contains("_top"));
  EXPECT_FALSE(cfg.balance["fatigue"].contains("_note"));
  // Only dictionaries that merge into a default dictionary lose their "_" keys.
  EXPECT_TRUE(cfg.balance["new_key"].contains("_kept"));
  EXPECT_FALSE(cfg.characters.contains("_x"));
  // "initial" is a list, so it was taken over as it stands, underscore keys inside its entries
  // included.
  EXPECT_TRUE(cfg.characters["initial"][0].contains("_rolled"));
}

TEST(GameConfigLoading, WholeRealsBecomeIntegers) {
  // A real within 0.00001 of a whole number is stored as an integer, at any depth shown here:
  // 1.0000001 becomes 1, while 0.7 and 2.5 stay real.
  ContentDir content({{"texts.json", R"({"n": 3.0, "r": 2.5, "deep": {"l": [1.0000001, 0.7, 1e-7]}})"},
                      {"balance.json", R"({"total_days": 20.0})"}});
  GameConfig cfg(content.dir.path());
  // Without the conversion a number put into a text could read "3.0".
  EXPECT_EQ(cfg.txt("n"), "3");
  EXPECT_TRUE(cfg.texts["n"].is_number_integer());
  EXPECT_EQ(cfg.texts["n"], 3);
  EXPECT_TRUE(cfg.texts["r"].is_number_float());
  EXPECT_TRUE(cfg.texts["deep"]["l"][0].is_number_integer());
  EXPECT_TRUE(cfg.texts["deep"]["l"][1].is_number_float());
  EXPECT_TRUE(cfg.texts["deep"]["l"][2].is_number_integer());  // within 0.00001 of 0
  EXPECT_EQ(cfg.b_int("total_days", 0), 20);
}

TEST(GameConfigLookups, PathsAndFallbacks) {
  ContentDir content({{"texts.json", R"({"game": "flat", "exam": {"judge_pass": ["a", "b"], "x": 3},
                                          "nul": null})"},
                      {"balance.json", R"({"join_days": 5, "max_roster": null, "ratio": 2.9,
                                           "relation_thresholds": 7})"}});
  GameConfig cfg(content.dir.path());
  struct TextCase {
    const char* path;
    const char* expected;
  };
  // A dotted path goes through dictionaries only: "game" holds a text, so "game.no_ap" stops
  // there, and the "0" in the last row does not index the list.
  const TextCase texts[] = {
      {"game.no_ap", "fb"},  // through a text
      {"exam.x", "3"},
      {"exam.missing", "fb"},
      {"nul", ""},  // a stored null is found, and reads as empty text
      {"exam.judge_pass.0", "fb"},
  };
  for (const auto& c : texts) EXPECT_EQ(cfg.txt(c.path, "fb"), c.expected) << c.path;
  // A lone text or number is not wrapped into a list of one.
  EXPECT_TRUE(cfg.txt_list("game").empty());
  EXPECT_TRUE(cfg.txt_list("exam.x").empty());
  EXPECT_EQ(cfg.txt_list("exam.judge_pass").size(), 2u);

  EXPECT_TRUE(cfg.b_array("join_days").empty());  // a number where a list belongs: no join days
  EXPECT_EQ(cfg.b_int("max_roster", 6), 6);       // stored null gives the fallback
  EXPECT_TRUE(cfg.b("max_roster", 6).is_null());  // ...but b hands the null out
  EXPECT_EQ(cfg.b_int("ratio", 0), 2);            // truncated toward zero
  EXPECT_EQ(cfg.b("nothing", "x"), "x");
  // A replaced enclosing dictionary: readers fall back to their own defaults.
  EXPECT_EQ(cfg.b_int("relation_thresholds.lover", 55), 55);
  EXPECT_TRUE(cfg.b_dict("relation_thresholds").empty());
}

TEST(GameConfigLookups, BuiltInBalanceWinsOverReaderFallbacks) {
  TempDir empty;
  devlog::Capture log;
  GameConfig cfg(empty.path());
  // The shorter prefix counts every missing-file warning, one for each file the config looks for.
  EXPECT_EQ(log.count("配置缺失"), 8);
  // The caller's 55 is used only when the path leads nowhere; here the built-in 65 is found first.
  EXPECT_EQ(cfg.b_int("relation_thresholds.lover", 55), 65);
  EXPECT_EQ(cfg.b_int("initial_citizens", 2), 3);
  EXPECT_DOUBLE_EQ(cfg.b_real("night_boost_multiplier", 0), 2.5);
  EXPECT_DOUBLE_EQ(cfg.b_real("fatigue.soft_mult", 0), 0.7);
  EXPECT_EQ(cfg.b_int("endings.true_clues_min", 0), 3);
  EXPECT_TRUE(cfg.b_bool("spawn_only_playable", true));
  EXPECT_EQ(cfg.txt("intro.title", "这是你的第一批任务对象"), "这是你的第一批任务对象");
}

TEST(GameConfigIndexes, LaterDuplicateWinsAndEntriesWithoutIdUseEmptyKey) {
  ContentDir content({{"events.json", R"({"events": [{"id": "a", "v": 1}, {"id": "a", "v": 2},
                                                      7, {"v": 3}, {"id": 12, "v": 4}]})"},
                      {"cards.json", R"({"cards": [{"id": "pull_1", "type": "牵引"}]})"}});
  GameConfig cfg(content.dir.path());
  EXPECT_EQ(int_of(cfg.get_event_def("a"), "v"), 2);
  // The list keeps what was loaded, the bare 7 and the overridden first "a" included; only the
  // lookup by id settles duplicates.
  EXPECT_EQ(cfg.get_all_event_defs().size(), 5u);
  EXPECT_EQ(int_of(cfg.get_event_def(""), "v"), 3);
  // The numeric id 12 is indexed by its text form.
  EXPECT_EQ(int_of(cfg.get_event_def("12"), "v"), 4);
  EXPECT_TRUE(cfg.get_event_def("missing").empty());
  EXPECT_EQ(text_of(cfg.get_card_def("pull_1"), "type"), "牵引");
  EXPECT_TRUE(cfg.get_card_def("hate_1").empty());
}

TEST(GameConfigLoading, WrongTypesInsideFilesNeverCrashLookups) {
  ContentDir content({{"events.json", R"({"events": "none", "random_events": {}})"},
                      {"cards.json", R"({"cards": [null, "x", {"id": null}]})"},
                      {"balance.json", R"({"fatigue": [1], "total_days": "many", "ap_per_day": 1e400})"}});
  devlog::Capture log;
  GameConfig cfg(content.dir.path());
  // A JSON string is never empty() in this sense, so this holds only if the getter gives an empty
  // container in place of "none".
  EXPECT_TRUE(cfg.get_all_event_defs().empty());
  EXPECT_TRUE(cfg.get_event_def("x").empty());
  EXPECT_EQ(cfg.b_int("fatigue.soft", 3), 3);
  EXPECT_EQ(cfg.b_int("total_days", 30), 30);
}

}  // namespace
}  // namespace cupid
