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

// Characters of UTF-8 text (continuation bytes do not start one).
size_t char_count(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(PackagedContent, EventTextsFitTheirPlacesAndUseOnlyKnownPlaceholders) {
  GameConfig cfg(default_config_dir());
  const std::regex any_placeholder(R"(\{[^}]*\})");
  const std::regex known(R"(\{(s0|s1|s2|player)\})");
  auto check = [&](const std::string& text, const std::string& where) {
    for (std::sregex_iterator it(text.begin(), text.end(), any_placeholder), end; it != end; ++it) {
      EXPECT_TRUE(std::regex_match(it->str(), known)) << where << ": " << it->str();
    }
  };
  for (const Value& def : cfg.get_all_event_defs()) {
    const std::string id = text_of(def, "id");
    EXPECT_LE(char_count(text_of(def, "title")), 8u) << id;  // an event tag is 270 x 76
    check(text_of(def, "description"), id);
    check(text_of(def, "success_text"), id);
    check(text_of(def, "failure_text"), id);
    for (const Value& t : list_of(def, "success_texts")) check(to_text(t), id);
  }
  for (const Value& e : list_of(cfg.events, "cp_random_events")) check(text_of(e, "text"), "pair pulse");
}

// Data rules of texts meeting state; the content lint will take them over.
TEST(PackagedContent, OutcomeTextsHoldInEveryStateTheyAreShownIn) {
  GameConfig cfg(default_config_dir());
  const std::regex slot(R"(\{s\d\})");
  for (const Value& def : cfg.get_all_event_defs()) {
    const std::string id = text_of(def, "id");
    // An expired event usually has nobody placed: a slot would read "某人".
    EXPECT_FALSE(std::regex_search(text_of(def, "failure_text"), slot)) << id;
    // Card-specific outcome lines only for cards the event takes, and never an empty list.
    const Value& by_card = dict_of(def, "success_texts_by_card");
    for (auto it = by_card.begin(); it != by_card.end(); ++it) {
      bool accepted = false;
      for (const char* key : {"required_card_types", "optional_card_types"}) {
        for (const Value& type : list_of(def, key)) accepted |= to_text(type) == it.key();
      }
      EXPECT_TRUE(accepted) << id << " " << it.key();
      EXPECT_TRUE(it->is_array() && !it->empty()) << id << " " << it.key();
    }
    // The green 机会 chip promises an opening, not mischief: nothing there adds hate by itself.
    if (text_of(def, "category") == "机会") {
      for (const Value& effect : list_of(def, "success_effects")) {
        EXPECT_FALSE(text_of(effect, "type") == "CHANGE_HATE" && int_of(effect, "value") > 0) << id;
      }
    }
  }
}

// Every text of an event the player can read on the map, the panel or the report.
std::vector<std::string> shown_texts(const Value& def) {
  std::vector<std::string> out = {text_of(def, "title"), text_of(def, "description"),
                                  text_of(def, "success_text"), text_of(def, "failure_text")};
  for (const Value& t : list_of(def, "success_texts")) out.push_back(to_text(t));
  const Value& by_card = dict_of(def, "success_texts_by_card");
  for (auto it = by_card.begin(); it != by_card.end(); ++it) {
    for (const Value& t : list_of(by_card, it.key())) out.push_back(to_text(t));
  }
  return out;
}

// Every event can come again in the same run, to the same pair: none of them is a "first time".
TEST(PackagedContent, NoEventTextClaimsAFirstTime) {
  GameConfig cfg(default_config_dir());
  for (const Value& def : cfg.get_all_event_defs()) {
    for (const std::string& t : shown_texts(def)) {
      EXPECT_EQ(t.find("第一次"), std::string::npos) << text_of(def, "id") << ": " << t;
    }
  }
}

// A risk hint shows only while its chip lights, and the chip follows the card placed. What a
// hint says about a choice must be readable before that choice: advice about placing no card,
// or about a card that does not light the hint, has to show while no card is placed.
TEST(PackagedContent, RiskHintsShowBeforeTheChoiceTheyAdviseOn) {
  GameConfig cfg(default_config_dir());
  testing::TempDir data;
  Game g(cfg, data.path());
  const std::vector<std::string> card_types = {"牵引", "纵情", "恨意"};
  for (const Value& def : cfg.get_all_event_defs()) {
    const std::string id = text_of(def, "id");
    std::vector<CardPtr> choices;  // none stands for placing no card
    if (list_of(def, "required_card_types").empty()) choices.push_back(nullptr);
    for (const char* key : {"required_card_types", "optional_card_types"}) {
      for (const Value& type : list_of(def, key)) {
        choices.push_back(std::make_shared<ActionCard>());
        choices.back()->card_type = to_text(type);
      }
    }
    auto lit_by = [&](const CardPtr& card, bool hate) {
      const RiskTiers tiers = g.risk_tiers(Game::effects_for_card(def, card), def);
      return (hate ? tiers.hate_tier : tiers.emotion_tier) > 0;
    };
    for (const CardPtr& card : choices) {
      // The card's own words promise it: 怨力必涨.
      if (card && card->card_type == "恨意") EXPECT_TRUE(lit_by(card, true)) << id;
    }
    const Value& hints = dict_of(def, "risk_hint");
    for (bool hate : {false, true}) {
      const std::string hint = text_of(hints, hate ? "hate" : "emotion");
      if (hint.empty()) continue;
      bool ever_lit = false;
      for (const CardPtr& card : choices) ever_lit |= lit_by(card, hate);
      EXPECT_TRUE(ever_lit) << id << " never shows: " << hint;
      const bool lit_without_card = !choices.empty() && !choices.front() && lit_by(nullptr, hate);
      if (hint.find("不加卡") != std::string::npos) EXPECT_TRUE(lit_without_card) << id << ": " << hint;
      for (const CardPtr& card : choices) {
        if (!card || hint.find(card->card_type) == std::string::npos || lit_by(card, hate)) continue;
        EXPECT_TRUE(lit_without_card) << id << " advises on " << card->card_type << " unseen: " << hint;
      }
    }
  }
}

// A card that expires within the run must be used, so the deal may only force the gentle ones:
// a resentment card in every run would make every ending blame the player for it.
TEST(PackagedContent, NoResentmentCardIsForcedOnTheRun) {
  GameConfig cfg(default_config_dir());
  const int total_days = cfg.b_int("total_days", 30);
  const int expire_days = cfg.b_int("card_expire_days", 6);
  const Value& order = cfg.b_array("card_deal_order");
  ASSERT_FALSE(order.empty());
  for (const Value& id : cfg.b_array("initial_cards")) {
    EXPECT_NE(text_of(cfg.get_card_def(to_text(id)), "type"), "恨意") << to_text(id);
  }
  int index = 0;
  for (const Value& day : cfg.b_array("card_deal_days")) {
    const std::string id = to_text(order[index++ % order.size()]);
    if (text_of(cfg.get_card_def(id), "type") != "恨意") continue;
    EXPECT_GT(to_int(day) + expire_days, total_days) << id << " dealt on day " << to_int(day);
  }
}

// Resentment has one line: under it a caring run is judged on its love, at it the demon wins.
// A gap between the two would hand a run with plenty of love to 落选 with no ending saying why.
TEST(PackagedContent, CupidAndDemonShareOneResentmentLine) {
  GameConfig cfg(default_config_dir());
  const int demon_min = cfg.b_int("endings.demon_hate_min", -1);
  EXPECT_EQ(cfg.b_int("endings.hate_max", -2), demon_min);
  EXPECT_GT(demon_min, 0);
}

// A surname that reappears in the given name reads like a typo (夏初夏, 白慕白).
TEST(PackagedContent, RolledNamesNeverRepeatTheSurname) {
  GameConfig cfg(default_config_dir());
  const Value& pool = dict_of(cfg.characters, "name_pool");
  for (const char* key : {"female_single", "female_double", "male_single", "male_double"}) {
    for (const Value& given : list_of(pool, key)) {
      for (const Value& surname : list_of(pool, "surname")) {
        EXPECT_EQ(to_text(given).find(to_text(surname)), std::string::npos) << to_text(surname) << to_text(given);
      }
    }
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
