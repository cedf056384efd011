// The content the game ships with: it loads cleanly and names only what exists.
#include <gtest/gtest.h>

#include <regex>

#include "core/game.h"
#include "platform/dev_log.h"
#include "platform/paths.h"
#include "support/temp_dir.h"

namespace cupid {
namespace {

TEST(PackagedContent, LoadsWithoutWarningsAndNamesOnlyWhatExists) {
  devlog::Capture log;
  GameConfig cfg(default_config_dir());
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;

  auto has_event = [&](const Value& id) { return !cfg.get_event_def(to_text(id)).empty(); };
  auto has_card = [&](const Value& id) { return !cfg.get_card_def(to_text(id)).empty(); };
  for (const Value& def : cfg.get_all_event_defs()) {
    const std::string id = text_of(def, "id");
    for (const Value& req : list_of(def, "requires_events")) EXPECT_TRUE(has_event(req)) << id;
    std::vector<const Value*> effect_lists = {&list_of(def, "success_effects"),
                                              &list_of(def, "failure_effects")};
    for (auto it = dict_of(def, "success_effects_by_card").begin();
         it != dict_of(def, "success_effects_by_card").end(); ++it) {
      effect_lists.push_back(&*it);
    }
    for (const Value* list : effect_lists) {
      for (const Value& e : *list) {
        if (text_of(e, "type") == "SPAWN_EVENT") {
          EXPECT_TRUE(has_event(member(e, "event"))) << id;
        }
      }
    }
  }
  for (const char* key : {"initial_cards", "card_deal_order"}) {
    for (const Value& id : cfg.b_array(key)) EXPECT_TRUE(has_card(id)) << key << " " << to_text(id);
  }
  for (const char* id : {"pv_coffee", "pv_late", "pv_confirm", "confirm_heart", "cl_confirm"}) {
    EXPECT_TRUE(has_event(id)) << id;
  }
}

TEST(PackagedContent, AWholeIdleRunNeverShowsARawPlaceholder) {
  GameConfig cfg(default_config_dir());
  testing::TempDir data;
  Game g(cfg, data.path());
  g.seed_source = [] { return 2026; };
  Rng shuffles(2026);
  g.shuffle_rng = &shuffles;
  devlog::Capture log;
  g.new_game("女", 0);
  const std::regex placeholder(R"(\{(s\d|player|name|types|day)\})");
  std::string ending;
  while (ending.empty()) {
    DailyReport r = g.settle_day();
    for (const auto& row : r.rows) {
      EXPECT_FALSE(std::regex_search(row.text, placeholder)) << row.text;
      EXPECT_FALSE(std::regex_search(row.desc, placeholder)) << row.desc;
    }
    ending = r.ending_id;
    if (ending.empty()) g.advance_day();
  }
  EXPECT_FALSE(ending.empty());
  for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("未知效果类型"), std::string::npos) << line.text;
}

}  // namespace
}  // namespace cupid
