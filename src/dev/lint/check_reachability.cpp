// Content that can never appear in a run: events whose window lies outside it, whose required
// events never appear, whose conditions can never hold or whose slot locks nobody meets, and a
// hidden ending that needs more clues than the content hands out.
#include <set>

#include "dev/lint/checks.h"
#include "dev/lint/key_schema.h"
#include "dev/lint/vocabulary.h"

namespace cupid::lint {

namespace {

// Behaviour flags the rules set by themselves, besides the content's ADD_GLOBAL_FLAG effects.
const std::set<std::string> RULE_FLAGS{"accepted_deal", "broke_lovers", "exam_miss", "refused_harmful_deal",
                                       "third_party_hurt", "used_hate_card"};

constexpr const char* WINDOW_OUTSIDE = "its window lies outside the run";

struct Townsperson {
  bool male;
  std::string occupation;
  std::string personality;
};

struct Town {
  std::vector<Townsperson> people;  // everyone who can ever live in town, the intern included
  std::set<std::string> flags;      // every behaviour flag something can set
  bool straight_pairs = true;
  int max_townspeople = 0;
};

Town gather_town(const LintContext& ctx) {
  Town town;
  const Value& chars = ctx.config->characters;
  const int initial = ctx.config->b_int("initial_citizens", 3);
  const Value& first = list_of(chars, "initial");
  auto add = [&](const Value& p) {
    if (p.is_object()) town.people.push_back({text_of(p, "gender") == "男", text_of(p, "occupation"), text_of(p, "personality")});
  };
  for (int i = 0; i < initial && i < static_cast<int>(first.size()); ++i) add(first[i]);
  for (const Value& p : list_of(chars, "pool")) add(p);
  town.max_townspeople = std::min<int>(static_cast<int>(town.people.size()), ctx.config->b_int("max_roster", 8) - 1);
  // The intern: kind, and of either gender.
  town.people.push_back({false, "实习丘比特", "亲切"});
  town.people.push_back({true, "实习丘比特", "亲切"});
  town.flags = RULE_FLAGS;
  for (const Value& def : list_of(ctx.config->events, "events")) {
    for_each_effect(def, "", [&](const Value& e, const std::string&) {
      if (text_of(e, "type") == "ADD_GLOBAL_FLAG") town.flags.insert(text_of(e, "flag"));
    });
  }
  town.straight_pairs = ctx.config->b_bool("pair_require_straight", true);
  return town;
}

// Whether two different people of the town have the two traits (a man and a woman when asked).
bool pair_exists(const Town& town, const std::string& a, const std::string& b, bool occupation) {
  for (size_t i = 0; i < town.people.size(); ++i) {
    for (size_t j = 0; j < town.people.size(); ++j) {
      if (i == j) continue;
      const Townsperson& x = town.people[i];
      const Townsperson& y = town.people[j];
      if ((occupation ? x.occupation : x.personality) != a || (occupation ? y.occupation : y.personality) != b) continue;
      if (!town.straight_pairs || x.male != y.male) return true;
    }
  }
  return false;
}

// Why a condition can never hold, or "" when it can.
std::string never_holds(const Town& town, const Value& c, int clue_count) {
  const std::string type = text_of(c, "type");
  if (type == "flag_global") {
    const std::string flag = text_of(c, "name");
    if (!town.flags.contains(flag)) return "nothing ever sets the flag \"" + flag + "\"";
  } else if (type == "occupation_pair" || type == "personality_pair") {
    const bool occupation = type == "occupation_pair";
    const std::string a = text_of(c, "a"), b = text_of(c, "b");
    if (!pair_exists(town, a, b, occupation) && !pair_exists(town, b, a, occupation)) {
      return std::string("no two townspeople are ") + (occupation ? "occupations" : "personalities") + " \"" + a + "\" and \"" + b +
             "\"" + (town.straight_pairs ? " (a man and a woman)" : "");
    }
  } else if (type == "min_citizens") {
    if (int_of(c, "value") > town.max_townspeople) return "the town never holds " + std::to_string(int_of(c, "value")) + " townspeople";
  } else if (type == "clues_min") {
    if (int_of(c, "value", 1) > clue_count) return "the content hands out only " + std::to_string(clue_count) + " clues";
  } else if (type == "any_of") {
    const Value& inner = list_of(c, "conditions");
    std::string why = inner.empty() ? "an empty any_of never holds" : "";
    for (const Value& x : inner) {
      const std::string reason = never_holds(town, x, clue_count);
      if (reason.empty()) return "";
      why = reason;
    }
    return why;
  }
  return "";
}

// Distinct clues a run can collect: the exams' own clue and every clue an effect unlocks.
int count_clues(const LintContext& ctx) {
  std::set<std::string> clues;
  if (!ctx.config->txt("exam.report_anomaly").empty() && ctx.config->b_array("exam_days").size() >= 2) {
    clues.insert(std::string(vocabulary::EXAM_CLUE));
  }
  for (const Value& def : list_of(ctx.config->events, "events")) {
    for_each_effect(def, "", [&](const Value& e, const std::string&) {
      if (text_of(e, "type") == "UNLOCK_CLUE" && !text_of(e, "clue").empty()) clues.insert(text_of(e, "clue"));
    });
  }
  return static_cast<int>(clues.size());
}

}  // namespace

void check_reachability(const LintContext& ctx, Findings& out) {
  const Town town = gather_town(ctx);
  const int clues = count_clues(ctx);
  const int total_days = ctx.total_days();
  const Value& defs = list_of(ctx.file("events.json"), "events");

  // Why each event cannot spawn on its own ("" when it can), by position in the file.
  std::vector<std::string> blocked(defs.size());
  std::map<std::string, size_t> index;
  for (size_t i = 0; i < defs.size(); ++i) {
    const Value& def = defs[i];
    if (!def.is_object()) continue;
    index.emplace(text_of(def, "id"), i);
    const Value& w = member(def, "window");
    if (w.is_array() && w.size() == 2 && (to_int(w[0]) > total_days || to_int(w[1]) < 1 || to_int(w[0]) > to_int(w[1]))) {
      blocked[i] = WINDOW_OUTSIDE;
    }
    for (const Value& c : list_of(def, "spawn_conditions")) {
      if (!blocked[i].empty()) break;
      blocked[i] = never_holds(town, c, clues);
    }
  }

  // What appears: events free to spawn whose required events appear, and what appearing events spawn.
  auto appearing = [&](const std::vector<std::string>& why) {
    std::vector<bool> appears(defs.size(), false);
    for (bool changed = true; changed;) {
      changed = false;
      for (size_t i = 0; i < defs.size(); ++i) {
        if (appears[i] || !defs[i].is_object()) continue;
        bool ok = why[i].empty();
        for (const Value& r : list_of(defs[i], "requires_events")) {
          auto it = index.find(to_text(r));
          ok = ok && it != index.end() && appears[it->second];
        }
        if (ok) appears[i] = changed = true;
      }
      for (size_t i = 0; i < defs.size(); ++i) {
        if (!appears[i]) continue;
        for_each_effect(defs[i], "", [&](const Value& e, const std::string&) {
          if (text_of(e, "type") != "SPAWN_EVENT") return;
          auto it = index.find(text_of(e, "event"));
          if (it != index.end() && !appears[it->second]) appears[it->second] = changed = true;
        });
      }
    }
    return appears;
  };
  const std::vector<bool> appears = appearing(blocked);

  // Each event that is kept out by itself is reported once, with what it keeps out in turn.
  // An event another event spawns follows its spawners, whatever its own conditions say.
  std::vector<bool> spawned(defs.size(), false);
  for (const Value& def : defs) {
    for_each_effect(def, "", [&](const Value& e, const std::string&) {
      auto it = index.find(text_of(e, "event"));
      if (text_of(e, "type") == "SPAWN_EVENT" && it != index.end()) spawned[it->second] = true;
    });
  }
  std::vector<bool> explained = appears;
  for (size_t i = 0; i < defs.size(); ++i) {
    if (appears[i] || blocked[i].empty() || spawned[i] || !defs[i].is_object()) continue;
    std::vector<std::string> freed = blocked;
    freed[i].clear();
    const std::vector<bool> would = appearing(freed);
    if (!would[i]) continue;  // something else keeps it out too
    std::string followers;
    for (size_t j = 0; j < defs.size(); ++j) {
      if (j == i || appears[j] || !would[j]) continue;
      followers += (followers.empty() ? "" : ", ") + text_of(defs[j], "id");
      explained[j] = true;
    }
    explained[i] = true;
    if (blocked[i] == WINDOW_OUTSIDE && followers.empty()) continue;  // an error of its own already
    out.warning("events.json", at("events", i),
                "event \"" + text_of(defs[i], "id") + "\" never appears: " + blocked[i] +
                    (followers.empty() ? "" : " (so neither do " + followers + ")"));
  }
  for (size_t i = 0; i < defs.size(); ++i) {
    if (explained[i] || !defs[i].is_object()) continue;
    bool names_missing = false;
    for (const Value& r : list_of(defs[i], "requires_events")) names_missing = names_missing || !index.contains(to_text(r));
    if (names_missing) continue;  // reported as an unknown id
    out.warning("events.json", at("events", i),
                "event \"" + text_of(defs[i], "id") + "\" never appears: the events it needs never appear");
  }

  const int clues_needed = ctx.config->b_int("endings.true_clues_min", 3);
  if (clues_needed > clues) {
    out.error("balance.json", "endings.true_clues_min", "needs " + std::to_string(clues_needed) + " clues, but the content hands out only " +
                                                           std::to_string(clues) + ": the hidden ending is out of reach");
  }
}

}  // namespace cupid::lint
