// Content packs hold only what they change: each file a pack has is laid over the packaged
// one by the merge rules, each file it lacks stays as packaged, and a pack's broken file is
// skipped with a warning that names the pack.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/content_merge.h"
#include "core/content_pack.h"
#include "core/game_config.h"
#include "platform/dev_log.h"
#include "support/temp_dir.h"

namespace cupid {
namespace {

using testing::TempDir;

// Picks the store that a file's content ends up in. A name not listed gives the texts, so a merge
// case for another file needs its own branch here. The reference points into cfg and is valid only
// as long as cfg is.
const Value& store_of(const GameConfig& cfg, const std::string& file) {
  if (file == "balance.json") return cfg.balance;
  if (file == "characters.json") return cfg.characters;
  if (file == "events.json") return cfg.events;
  if (file == "cards.json") return cfg.cards;
  if (file == "endings.json") return cfg.endings;
  return cfg.texts;
}

// One merge of a pack's file over the packaged file of the same name. Both texts are written under
// the same file name in two separate directories, and the result is compared at one place in the
// merged store.
struct MergeCase {
  const char* what;
  const char* file;
  const char* packaged;
  const char* pack;
  // An empty pointer selects the whole store. The balance row does not use it, as its values are
  // read through the getters.
  const char* pointer;   // into the merged store
  const char* expected;  // JSON
};

// Points worth keeping in mind when a row is added: a replaced entry keeps its position but none
// of its old fields, so "loop" is gone from "a"; a new entry goes to the end; removing an unknown
// id adds nothing; and the bound on counts applies after the merge, so ap_per_day 1000 reads as
// 12.
const MergeCase MERGES[] = {
    {"a new id adds", "events.json", R"({"events": [{"id": "a", "title": "A"}]})",
     R"({"events": [{"id": "b", "title": "B"}]})", "/events", R"([{"id": "a", "title": "A"}, {"id": "b", "title": "B"}])"},
    {"a known id replaces the whole entry", "events.json", R"({"events": [{"id": "a", "title": "A", "loop": true}, {"id": "b"}]})",
     R"({"events": [{"id": "a", "title": "A2"}]})", "/events", R"([{"id": "a", "title": "A2"}, {"id": "b"}])"},
    {"remove takes the entry out", "cards.json", R"({"cards": [{"id": "pull_1"}, {"id": "hate_1"}]})",
     R"({"cards": [{"id": "pull_1", "remove": true}, {"id": "nobody", "remove": true}]})", "/cards", R"([{"id": "hate_1"}])"},
    {"townspeople by id in each list", "characters.json",
     R"({"initial": [{"id": "florist", "age": 30}], "pool": [{"id": "vet"}], "name_pool": {"surname": ["林"]}})",
     R"({"pool": [{"id": "vet", "age": 40}, {"id": "baker"}]})", "", R"({"initial": [{"id": "florist", "age": 30}],
     "pool": [{"id": "vet", "age": 40}, {"id": "baker"}], "name_pool": {"surname": ["林"]}})"},
    {"endings by id, their other dictionaries key by key", "endings.json",
     R"({"endings": [{"id": "fail_ending", "name": "落选"}], "citizen_verdicts": {"fail_ending": {"a": "x"}, "cupid_ending": {}}})",
     R"({"endings": [{"id": "fail_ending", "name": "没转正"}], "citizen_verdicts": {"fail_ending": {"b": "y"}}})", "",
     R"({"endings": [{"id": "fail_ending", "name": "没转正"}], "citizen_verdicts": {"fail_ending": {"a": "x", "b": "y"}, "cupid_ending": {}}})"},
    {"town pulses have no id and are added", "events.json", R"({"events": [], "random_events": [{"text": "钟响了"}]})",
     R"({"random_events": [{"text": "下雨了"}]})", "/random_events", R"([{"text": "钟响了"}, {"text": "下雨了"}])"},
    {"texts key by key", "texts.json", R"({"game": {"no_ap": "没力气了", "need_slot": "还差人"}})",
     R"({"game": {"no_ap": "行动力不够", "_note": "skipped"}})", "/game", R"({"no_ap": "行动力不够", "need_slot": "还差人"})"},
    {"balance key by key, counts still bounded", "balance.json", R"({"total_days": 20, "fatigue": {"soft": 4}})",
     R"({"fatigue": {"hard": 9}, "ap_per_day": 1000})", "", R"({"total_days": 20, "soft": 4, "hard": 9, "ap_per_day": 12})"},
};

TEST(ContentPacks, MergeRules) {
  for (const MergeCase& c : MERGES) {
    TempDir packaged, pack;
    packaged.write(c.file, c.packaged);
    pack.write(c.file, c.pack);
    devlog::Capture log;
    // The config is built anew for each row from two fresh directories, so no row sees what
    // another one merged.
    GameConfig cfg(packaged.path(), {pack_at(pack.path())});
    const Value& store = store_of(cfg, c.file);
    // The balance store also holds the built-in defaults, so comparing it whole would drag them
    // all into the expected text. Four readings are gathered into a flat dictionary instead.
    if (std::string(c.file) == "balance.json") {
      const Value got = {{"total_days", cfg.b_int("total_days", 0)}, {"soft", cfg.b_int("fatigue.soft", 0)},
                         {"hard", cfg.b_int("fatigue.hard", 0)}, {"ap_per_day", cfg.b_int("ap_per_day", 0)}};
      EXPECT_EQ(dump_value(got), dump_value(*parse_value(c.expected))) << c.what;
    } else {
      // The expected text is parsed and dumped by the same functions as the result, so its spaces
      // and line breaks do not matter.
      EXPECT_EQ(dump_value(store.at(Value::json_pointer(c.pointer))), dump_value(*parse_value(c.expected))) << c.what;
    }
    // Files missing from the packaged directory are no load problem, and neither is removing an id
    // that is not there.
    EXPECT_TRUE(cfg.load_problems().empty()) << c.what;
  }
}

TEST(ContentPacks, LaterPacksWinAndTheIndexFollowsTheMerge) {
  TempDir packaged, first, second;
  // Packs apply in the order given. The first replaces "a" and adds "c", the second replaces "a"
  // again and removes "b", which leaves "a" and "c".
  packaged.write("events.json", R"({"events": [{"id": "a", "title": "A"}, {"id": "b", "title": "B"}]})");
  first.write("events.json", R"({"events": [{"id": "a", "title": "first"}, {"id": "c", "title": "C"}]})");
  second.write("events.json", R"({"events": [{"id": "a", "title": "second"}, {"id": "b", "remove": true}]})");
  devlog::Capture log;
  GameConfig cfg(packaged.path(), {{"first", first.path()}, {"second", second.path()}});
  // The lookup must be built from the final list; one built before the packs were merged would
  // still give "A" here and find "b" below.
  EXPECT_EQ(text_of(cfg.get_event_def("a"), "title"), "second");
  EXPECT_TRUE(cfg.get_event_def("b").empty());
  EXPECT_EQ(text_of(cfg.get_event_def("c"), "title"), "C");
  EXPECT_EQ(cfg.get_all_event_defs().size(), 2u);
  EXPECT_TRUE(log.contains("使用内容包：first"));
  EXPECT_TRUE(log.contains("使用内容包：second"));
}

// What the pack lacks, or cannot give, comes from the packaged file, never the built-in default.
TEST(ContentPacks, AbsentAndBrokenFilesFallBackToThePackagedOnes) {
  TempDir packaged, pack, elsewhere;
  packaged.write("cards.json", R"({"cards": [{"id": "pull_1"}]})");
  packaged.write("texts.json", R"({"game": {"no_ap": "没力气了"}})");
  packaged.write("endings.json", R"({"endings": [{"id": "fail_ending"}]})");
  // The packaged directory has no events.json, yet the pack's file is still used: a pack can
  // supply a file that the packaged content lacks.
  pack.write("events.json", R"({"events": [{"id": "mine"}]})");
  pack.write("cards.json", "{\"cards\": [\n  {\"id\": \"x\"},\n]}");
  elsewhere.write("endings.json", R"({"endings": [{"id": "stolen"}]})");
  // The link's target is readable, valid JSON. It is refused for where it lies, which keeps a pack
  // from pulling in files from outside its own folder.
  std::filesystem::create_symlink(elsewhere.file("endings.json"), pack.file("endings.json"));
  devlog::Capture log;
  GameConfig cfg(packaged.path(), {{"mine", pack.path()}});
  EXPECT_EQ(cfg.txt("game.no_ap"), "没力气了");
  EXPECT_FALSE(cfg.get_card_def("pull_1").empty());
  EXPECT_TRUE(cfg.get_card_def("x").empty());
  EXPECT_EQ(dump_value(cfg.endings["endings"]), R"([{"id":"fail_ending"}])");
  EXPECT_FALSE(cfg.get_event_def("mine").empty());
  EXPECT_TRUE(log.contains("内容包 mine 的 cards.json 无法使用，已跳过：line 3, column 1: unexpected ']'"));
  EXPECT_TRUE(log.contains("内容包 mine 的 endings.json 无法使用，已跳过：leads out of its folder"));
  // One problem each for the broken cards.json and the endings.json link; files the pack simply
  // lacks add none.
  EXPECT_EQ(cfg.load_problems().size(), 2u);
}

TEST(ContentPacks, ModsAreTheFoldersInNameOrder) {
  TempDir mods;
  // The folders are created out of order, so the result shows sorting and not the order of
  // creation. The folder with a leading dot and the loose file are passed over.
  for (const char* name : {"b_pack/events.json", "a_pack/texts.json", ".hidden/events.json", "loose.json"}) mods.touch(name);
  const std::vector<ContentPack> packs = packs_in(mods.path());
  ASSERT_EQ(packs.size(), 2u);
  EXPECT_EQ(packs[0].name, "a_pack");
  EXPECT_EQ(packs[0].dir, mods.file("a_pack"));
  EXPECT_EQ(packs[1].name, "b_pack");
  // A mods directory that does not exist means no packs, not an error.
  EXPECT_TRUE(packs_in(mods.file("nothing")).empty());
}

// The checker names the pack a part of the merged content came from, at its place there.
TEST(ContentPacks, OriginsFollowEntriesThroughRemovalsAndReplacements) {
  // The starting list is a, b, c. Pack p adds "new", removes "a" and replaces "c" in place, which
  // gives b, c, new. The origins have to follow these shifts, since a position in the merged list
  // says nothing about the position in the file an entry came from.
  Value merged = *parse_value(R"({"events": [{"id": "a"}, {"id": "b"}, {"id": "c"}], "game": {"x": 1}})");
  // The same object goes through all three merges, in the order in which the packs apply; each
  // call builds on what the earlier ones recorded.
  ContentOrigins origins;
  merge_pack_file(merged, *parse_value(R"({"events": [{"id": "new"}, {"id": "a", "remove": true}, {"id": "c"}]})"),
                  "p", &origins);
  merge_pack_file(merged, *parse_value(R"({"game": {"y": 2}, "exam": {"x": 1}})"), "q", &origins);
  // The dictionary that q brought is replaced by a text, so what was recorded below "exam" for q
  // no longer applies.
  merge_pack_file(merged, *parse_value(R"({"exam": "flat"})"), "r", &origins);
  struct Case {
    const char* merged_path;
    ContentOrigin origin;
  };
  const Case cases[] = {
      {"events[0].title", {"", "events[1].title"}},  // b moved up when a went
      {"events[1].slots[0]", {"p", "events[2].slots[0]"}},
      {"events[2]", {"p", "events[0]"}},
      {"game.x", {"", "game.x"}},
      {"game.y", {"q", "game.y"}},
      {"exam.x", {"r", "exam.x"}},  // a later pack's whole value hides what an earlier one merged
  };
  // An empty pack name stands for the packaged content. The path below an origin is carried over
  // as it is: entry 1 came from p's entry 2, so slots[0] in it is found at events[2].slots[0].
  for (const Case& c : cases) EXPECT_EQ(origin_of(origins, c.merged_path), c.origin) << c.merged_path;
}

}  // namespace
}  // namespace cupid
