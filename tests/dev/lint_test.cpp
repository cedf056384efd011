// The content checker on a small clean content set, changed one problem at a time: each problem
// is found once, at its place, with the right severity; and the packaged content is clean.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <sstream>

#include "../support/temp_dir.h"
#include "dev/lint/checks.h"
#include "dev/lint/lint_main.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace cupid::lint {
namespace {

namespace fs = std::filesystem;

// A copy of the clean little content set with one JSON patch applied to one file.
class PatchedContent {
 public:
  // Copies the town with directory_iterator, which does not descend, and with copy_file, which
  // takes only regular files, so LINT_TOWN_DIR has to stay a flat folder of files. The patch is
  // applied to the copy in dir_, so the cases share one source folder without seeing each other's
  // changes.
  PatchedContent(const std::string& file, const char* patch) {
    for (const auto& entry : fs::directory_iterator(LINT_TOWN_DIR)) {
      fs::copy_file(entry.path(), dir_.file(entry.path().filename().string()));
    }
    // An empty file name asks for the untouched copy. Returning here keeps a null patch from
    // reaching parse_value, which is why callers may pass nullptr together with "".
    if (file.empty()) return;
    Value doc = *parse_value(*read_file(dir_.file(file)));
    // The patch follows JSON Patch rules: "replace" needs its target to exist, "add" on an object
    // key sets it, "add" on a list index inserts before that entry, and a path ending in "/-"
    // appends.
    doc = doc.patch(*parse_value(patch));
    dir_.write(file, dump_value(doc, 1));
  }
  // Loading and checking write into the same list, so a problem noticed while reading the files
  // counts just as much as one found by the checks. A case that expects one finding therefore
  // allows none from either stage beyond it.
  Findings lint() const {
    Findings out;
    check_all(load_context(dir_.path(), out), out);
    return out;
  }
  const std::string& path() const { return dir_.path(); }

 private:
  // Each object has a directory of its own, and path() refers to it. Keep the object alive while
  // lint_main reads from that path.
  testing::TempDir dir_;
};

// Gives the findings as the text they print, both to compare with an empty string and to show in
// failure messages what was found instead.
std::string listing(const Findings& f) {
  std::ostringstream out;
  f.print(out);
  return out.str();
}

// The baseline for the table below: a case can demand exactly one finding only because the
// unpatched set gives none. Comparing the text instead of a count makes a failure show the
// offending lines.
TEST(Lint, TheCleanContentSetHasNothingToReport) {
  EXPECT_EQ(listing(PatchedContent("", nullptr).lint()), "");
}

// One planted problem and the finding it should cause. The patch names its place as a JSON pointer
// such as /events/2/title, while the finding names it as events[2].title, so an entry states the
// place twice in two notations.
struct Case {
  // Doubles as the test's name through case_name, so it has to stay distinct from the others after
  // punctuation and spaces become underscores.
  const char* what;
  const char* file;
  const char* patch;  // JSON Patch
  Severity severity;
  // Compared whole, index by index, so moving entries in the content set breaks the cases that
  // point at them.
  const char* path;
  // Only has to occur somewhere in the message, so the wording around it may change freely.
  const char* message_part;
};

// The expected places depend on what the content set holds. In "spawned event" the patch appends
// to success_effects of event 0 and the finding is expected at index 3, because that event already
// has effects 0 to 2; another effect there would move it to 4. A patch must also cause no second
// problem, or its case fails on the count.
const Case CASES[] = {
    // References to ids that do not exist.
    {"required event", "events.json", R"([{"op":"add","path":"/events/2/requires_events","value":["m_brid"]}])",
     Severity::error, "events[2].requires_events[0]", "did you mean \"m_bird\""},
    {"spawned event", "events.json", R"([{"op":"add","path":"/events/0/success_effects/-","value":{"type":"SPAWN_EVENT","event":"m_relase"}}])",
     Severity::error, "events[0].success_effects[3].event", "no event has the id \"m_relase\""},
    {"dealt card", "balance.json", R"([{"op":"replace","path":"/card_deal_order/1","value":"hate_2"}])", Severity::error,
     "card_deal_order[1]", "no card has the id \"hate_2\""},
    {"character id twice", "characters.json", R"([{"op":"replace","path":"/pool/0/id","value":"vet"}])", Severity::error,
     "pool[0].id", "already used at initial[1]"},
    {"skit of no ending", "ending_skits.json", R"([{"op":"add","path":"/skits/cupid_endng","value":[]}])", Severity::error,
     "skits.cupid_endng", "did you mean \"cupid_ending\""},
    {"missing text key", "texts.json", R"([{"op":"remove","path":"/join/skip_desc"}])", Severity::warning, "join.skip_desc",
     "falls back to its built-in text"},
    // Unknown types, modes and keys.
    {"effect type", "events.json", R"([{"op":"replace","path":"/events/0/success_effects/1/type","value":"CHANGE_LUV"}])",
     Severity::error, "events[0].success_effects[1].type", "did you mean \"CHANGE_LOVE\""},
    {"condition type", "events.json", R"([{"op":"replace","path":"/events/0/spawn_conditions/0/type","value":"occupation_pairs"}])",
     Severity::error, "events[0].spawn_conditions[0].type", "did you mean \"occupation_pair\""},
    {"eye style", "characters.json", R"([{"op":"add","path":"/initial/0/look","value":{"eye_style":"winks"}}])",
     Severity::warning, "initial[0].look.eye_style", "did you mean \"wink\""},
    {"pair-only condition on an event", "events.json",
     R"([{"op":"add","path":"/events/2/spawn_conditions","value":[{"type":"both_no_lover"}]}])", Severity::error,
     "events[2].spawn_conditions[0].type", "only holds in the conditions of pair random events"},
    {"binding mode", "events.json", R"([{"op":"add","path":"/events/0/bind_pair","value":"lover"}])", Severity::error,
     "events[0].bind_pair", "did you mean \"lovers\""},
    {"card type", "events.json", R"([{"op":"replace","path":"/events/0/optional_card_types/0","value":"牵线"}])",
     Severity::error, "events[0].optional_card_types[0]", "unknown card type \"牵线\""},
    {"slot key", "events.json", R"([{"op":"replace","path":"/events/1/slots/1","value":{"allow_playr":true}}])",
     Severity::warning, "events[1].slots[1].allow_playr", "did you mean \"allow_player\""},
    {"typo of a key", "events.json", R"([{"op":"add","path":"/events/2/spawn_chanse","value":0.5}])", Severity::warning,
     "events[2].spawn_chanse", "did you mean \"spawn_chance\""},
    {"value of the wrong kind", "balance.json", R"([{"op":"replace","path":"/join_days","value":5}])", Severity::error,
     "join_days", "must be a list"},
    // Placeholders.
    {"slot beyond the count", "events.json", R"([{"op":"replace","path":"/events/2/description","value":"{s0}和{s1}撞见了"}])",
     Severity::error, "events[2].description", "{s1} names a slot the event does not have (it has 1)"},
    {"field the text does not get", "texts.json", R"([{"op":"replace","path":"/game/no_ap","value":"{name}没有行动力了"}])",
     Severity::error, "game.no_ap", "{name} is shown as written"},
    {"balance number the rules do not know", "texts.json",
     R"([{"op":"replace","path":"/rules/cards/0","value":"每 {deal_every} 天发一张"}])", Severity::error,
     "rules.cards[0]", "{deal_every}"},
    {"printf filling", "events.json", R"([{"op":"replace","path":"/random_events/0/text","value":"%s路过钟楼"}])",
     Severity::error, "random_events[0].text", "\"%s\" is shown as written"},
    {"slot in a failure text", "events.json", R"([{"op":"replace","path":"/events/0/failure_text","value":"{s0}没等到人。"}])",
     Severity::error, "events[0].failure_text", "reads \"某人\""},
    {"made-up category", "events.json", R"([{"op":"replace","path":"/events/0/category","value":"浪漫"}])",
     Severity::warning, "events[0].category", "unknown category \"浪漫\": its chip shows it on grey"},
    {"misspelt category", "events.json", R"([{"op":"replace","path":"/events/2/category","value":"恶做剧"}])",
     Severity::warning, "events[2].category", "did you mean \"恶作剧\""},
    {"event without a failure text", "events.json", R"([{"op":"remove","path":"/events/1/failure_text"}])",
     Severity::warning, "events[1].failure_text", "show only its title"},
    {"speaker given as an id", "ending_skits.json", R"([{"op":"replace","path":"/skits/fail_ending/0/speaker","value":"vet"}])",
     Severity::warning, "skits.fail_ending[0].speaker", "is a character id and is shown as written: write"},
    {"speaker given as a placeholder", "ending_skits.json",
     R"([{"op":"replace","path":"/skits/fail_ending/0/speaker","value":"{s1}"}])", Severity::warning,
     "skits.fail_ending[0].speaker", "skits fill no placeholders"},
    {"citizen state the game never reads", "endings.json",
     R"([{"op":"add","path":"/citizen_verdicts/cupid_ending/rival","value":"还在较劲。"}])", Severity::warning,
     "citizen_verdicts.cupid_ending.rival", "(it reads lover_of_player, lover_other"},
    // Values outside their range.
    {"chance above 1", "events.json", R"([{"op":"replace","path":"/events/0/spawn_chance","value":1.5}])", Severity::error,
     "events[0].spawn_chance", "within 0..1"},
    {"affection beyond 100", "events.json", R"([{"op":"replace","path":"/events/0/success_effects/0/value","value":150}])",
     Severity::error, "events[0].success_effects[0].value", "run 0..100"},
    {"negative deadline", "events.json", R"([{"op":"replace","path":"/events/0/deadline_days","value":-1}])", Severity::error,
     "events[0].deadline_days", "fail the day it appears"},
    {"window outside the run", "events.json", R"([{"op":"replace","path":"/events/2/window","value":[20,25]}])",
     Severity::error, "events[2].window", "outside the run"},
    {"thresholds out of order", "balance.json",
     R"([{"op":"add","path":"/relation_thresholds","value":{"friend":50,"ambiguous":40}}])", Severity::error,
     "relation_thresholds", "must rise"},
    {"effect on a slot the event lacks", "events.json",
     R"([{"op":"add","path":"/events/2/success_effects/-","value":{"type":"ADD_CHARACTER_FLAG","who":"s3","flag":"x"}}])",
     Severity::error, "events[2].success_effects[1].who", "names a slot the event does not have"},
    // Content that can never appear.
    {"occupations nobody has", "events.json", R"([{"op":"replace","path":"/events/0/spawn_conditions/0/b","value":"宇航员"}])",
     Severity::warning, "events[0]", "no two townspeople are occupations"},
    {"hidden ending out of reach", "balance.json", R"([{"op":"replace","path":"/endings/true_clues_min","value":3}])",
     Severity::error, "endings.true_clues_min", "hands out only 2"},
    // Texts that will not fit.
    {"long title", "events.json", R"([{"op":"replace","path":"/events/2/title","value":"一张写满了秘密的愚人便签"}])",
     Severity::warning, "events[2].title", "longer than 8 characters"},
    {"long description", "events.json",
     R"([{"op":"replace","path":"/events/2/description","value":"你往公告栏上贴了一张便签，便签上写着一句没头没尾的话，路过的人都停下来看，看完又互相看了一眼，谁也没说话，只有钟楼慢慢悠悠地敲了一下，好像也在等着看谁先笑出声来，或者谁先把便签撕下来揉成一团。第二天一早，便签又出现在原来的地方，字迹一模一样，只是末尾多了一个笑脸，像是有人在回答昨天那个没人敢问出口的问题。"}])",
     Severity::warning, "events[2].description", "lines where 5 fit"},
};

// Carries no state of its own; it only ties the Case parameter to the test, so that each table
// entry runs and fails as a separate test.
class LintCase : public ::testing::TestWithParam<Case> {};

TEST_P(LintCase, IsFoundOnceAtItsPlace) {
  const Case& c = GetParam();
  const Findings found = PatchedContent(c.file, c.patch).lint();
  // Has to stop the test when it fails, since the next line takes the first finding and an empty
  // list has none. Requiring exactly one also catches a mistake that is reported twice or sets off
  // a follow-up complaint elsewhere.
  ASSERT_EQ(found.all().size(), 1u) << c.what << ":\n" << listing(found);
  const Finding& f = found.all().front();
  EXPECT_EQ(f.severity, c.severity) << c.what;
  EXPECT_EQ(f.file, c.file) << c.what;
  EXPECT_EQ(f.path, c.path) << c.what;
  // A substring search, unlike the exact comparisons above it; the full message is printed on
  // failure so the expected part can be corrected from it.
  EXPECT_NE(f.message.find(c.message_part), std::string::npos) << c.what << ": " << f.message;
}

// GoogleTest accepts only letters, digits and underscores in a parameter name, and wants each one
// unique. "made-up category" becomes made_up_category, and two descriptions that differ only in
// punctuation would collide.
std::string case_name(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  // The cast matters because isalnum is undefined for negative values, which a plain char can hold
  // for bytes outside ASCII.
  for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

// A single case can be run by its full name, for example
// EachProblem/LintCase.IsFoundOnceAtItsPlace/required_event.
INSTANTIATE_TEST_SUITE_P(EachProblem, LintCase, ::testing::ValuesIn(CASES), case_name);

TEST(Lint, ReportsWhereAFileStopsBeingJsonAndExitsWithOne) {
  PatchedContent content("", nullptr);
  replace_file_atomically(join_path(content.path(), "cards.json"), "{\"cards\": [\n  {\"id\": \"a\"},\n]}");
  std::ostringstream out, err;
  EXPECT_EQ(lint_main({"--base", content.path()}, out, err), 1);
  // Alone: what the other files say of the cards it held would only follow from it.
  EXPECT_EQ(out.str(), "1 error:\ncards.json: (file): line 3, column 1: unexpected ']'; expected '[', '{', or a literal "
                       "(a trailing comma?): the game uses its built-in defaults\n");
}

TEST(Lint, WarningsAloneExitWithZeroAndABadArgumentWithTwo) {
  PatchedContent content("events.json", R"([{"op":"add","path":"/events/2/spawn_chanse","value":0.5}])");
  std::ostringstream out, err;
  // The exit status tells the outcomes apart: 0 when there are at most warnings, 1 when there is
  // an error, 2 when the arguments themselves are wrong.
  EXPECT_EQ(lint_main({"--base", content.path()}, out, err), 0);
  // rfind with position 0 can match only at the very start, so this reads as "begins with".
  EXPECT_EQ(out.str().rfind("1 warning:\n", 0), 0u) << out.str();
  EXPECT_EQ(lint_main({"--confg"}, out, err), 2);
}

// A pack is checked together with the content beneath it, and its problems are named at the
// pack's own file and place; the rest keep their packaged place, each entry with its id.
TEST(Lint, NamesThePackAProblemComesFrom) {
  // Plants the long title in the content beneath, on the entry o_prank. The pack then removes that
  // entry, so whether the warning appears shows which version was checked.
  PatchedContent content("events.json", R"([{"op":"replace","path":"/events/2/title","value":"一张写满了秘密的愚人便签"}])");
  testing::TempDir pack;
  // Three entries with one role each: a removal that works, a removal whose id is misspelt, and a
  // new event with a single slot whose description names {s1}. Only {s0} exists for one slot, so
  // the last two should be reported.
  pack.write("events.json", R"({"events": [
      {"id": "o_prank", "remove": true},
      {"id": "o_prnak", "remove": true},
      {"id": "my_note", "title": "便签", "description": "{s0}和{s1}看了便签。", "category": "机会", "window": [2, 14],
       "slots": [{}], "required_card_types": ["恨意"], "success_effects": [{"type": "CHANGE_HATE", "value": 5}],
       "success_texts": ["{s0}笑了。"], "failure_text": "便签被风吹走了。"}]})");
  std::ostringstream out, err;
  EXPECT_EQ(lint_main({"--base", content.path(), "--config", pack.path()}, out, err), 1);
  const std::string listing = out.str();
  // The index counts entries in the pack's own list, not in the merged one: my_note is the third
  // entry written there, hence events[2]. The id in brackets and the pack's path keep it apart
  // from events[2] of the packaged file.
  EXPECT_NE(listing.find(pack.path() + "/events.json: events[2] (my_note).description: {s1} names a slot"), std::string::npos)
      << listing;
  EXPECT_NE(listing.find(pack.path() + "/events.json: events[1].remove: no entry beneath has the id \"o_prnak\""),
            std::string::npos)
      << listing;
  // The packaged entry the pack removed is not checked; the long title was on it.
  EXPECT_EQ(listing.find("longer than 8 characters"), std::string::npos) << listing;

  std::ostringstream packaged;
  // The same base without the pack brings the title warning back, which proves that the removal
  // silenced it above. A warning alone leaves the status at 0.
  EXPECT_EQ(lint_main({"--base", content.path()}, packaged, err), 0);
  EXPECT_NE(packaged.str().find("events.json: events[2] (o_prank).title: "), std::string::npos) << packaged.str();

  // A pack's file that is not JSON is named in the pack, and is the only error: the checks
  // wait until it parses.
  pack.write("cards.json", "{\"cards\": [,]}");
  std::ostringstream broken;
  EXPECT_EQ(lint_main({"--base", content.path(), "--config", pack.path()}, broken, err), 1);
  // Column 12 is the comma right after the opening bracket, where a value has to stand. The match
  // covers the count line as well, so a second error would break it.
  EXPECT_EQ(broken.str().rfind("1 error:\n" + pack.path() +
                                   "/cards.json: (file): line 1, column 12: unexpected ','; expected '[', '{', or a "
                                   "literal: the game skips it and keeps what lies beneath\n",
                               0),
            0u)
      << broken.str();
  // The pack's events.json still has the {s1} mistake, so its absence from the output shows that
  // the other checks did not run.
  EXPECT_EQ(broken.str().find("names a slot"), std::string::npos) << broken.str();
}

TEST(Lint, ThePackagedContentIsClean) {
  std::ostringstream out, err;
  EXPECT_EQ(lint_main({}, out, err), 0);
  // Status 0 would still allow warnings; only empty output shows that there are none.
  EXPECT_EQ(out.str(), "");
}

// The README's example is what a designer copies first: it stays clean over the packaged content.
TEST(Lint, TheExamplePackIsCleanOverThePackagedContent) {
  std::ostringstream out, err;
  EXPECT_EQ(lint_main({"--config", EXAMPLE_PACK_DIR}, out, err), 0);
  EXPECT_EQ(out.str(), "");
  // Quiet output alone cannot tell a clean pack from one that was never read. Loading the same
  // pair directly and asking for o_kite settles that. The lambda is called at once, so the
  // findings list it needs for loading stays out of the test's scope.
  const LintContext ctx = [] {
    Findings ignored;
    return load_context(default_config_dir(), ignored, {pack_at(EXAMPLE_PACK_DIR)});
  }();
  EXPECT_FALSE(ctx.config->get_event_def("o_kite").empty());
}

}  // namespace
}  // namespace cupid::lint
