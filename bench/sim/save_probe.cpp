/*
 * Turns the state of a run into save text, and plays a run far enough to have such a state.
 * save_text_of reads a Game without changing it, fills one Value tree with the help of the small
 * functions above it, then dumps the tree. mid_run_save_text drives the Game day by day towards
 * the middle of the run, then asks saving_writes whether a file appears: if so it returns that
 * file's content, otherwise the text built here.
 */
#include "save_probe.h"

#include "dev/ending_sim/day_arrangement.h"
#include "platform/files.h"

namespace cupid::bench {

namespace {

Value person_value(const Person& p) {
  return Value{{"id", p.id},           {"name", p.char_name},
               {"gender", p.gender},   {"age", p.age},
               {"personality", p.personality}, {"occupation", p.occupation},
               {"possessiveness", p.possessiveness}, {"is_player", p.is_player},
               {"fatigue", p.fatigue}, {"flags", p.flags},
               {"look", p.look}};
}

// Object keys are strings, so the slot number becomes its decimal text: slots 0 and 2 are stored
// under "0" and "2".
Value lock_value(const std::map<int, std::string>& locks) {
  Value out = Value::object();
  for (const auto& [slot, value] : locks) out[std::to_string(slot)] = value;
  return out;
}

Value event_value(const EventInstance& ev) {
  Value assigned = Value::array();
  // An empty slot is written as an empty string rather than skipped, so each id keeps its slot's
  // index: a person, nobody, a person gives three elements, not two.
  for (const auto& p : ev.assigned) assigned.push_back(p ? p->id : "");
  return Value{{"def_id", ev.def_id()},
               {"spawn_day", ev.spawn_day},
               {"deadline_day", ev.deadline_day},
               {"assigned", assigned},
               {"card_uid", ev.assigned_card ? ev.assigned_card->uid : ""},
               {"bound_ids", ev.bound_ids},
               {"occ_lock", lock_value(ev.occ_lock)},
               {"per_lock", lock_value(ev.per_lock)}};
}

Value exam_value(const ExamRecord& e) {
  // Keeps three states apart: true, false and unset, which becomes a default-made Value instead of
  // false.
  auto maybe = [](const std::optional<bool>& b) { return b ? Value(*b) : Value(); };
  return Value{{"announce_day", e.announce_day}, {"exam_day", e.exam_day}, {"a_id", e.a_id},
               {"b_id", e.b_id}, {"snapshot", e.snapshot}, {"passed", maybe(e.passed)},
               {"offered", e.offered}, {"accepted", maybe(e.accepted)}, {"comment", e.comment},
               {"anomaly", e.anomaly}};
}

}  // namespace

std::string save_text_of(const Game& g) {
  Value save = Value::object();
  save["version"] = 1;
  save["day"] = g.day;
  save["ap"] = g.ap;
  save["love"] = g.love;
  save["hate"] = g.hate;
  save["persons"] = Value::array();
  for (const auto& p : g.persons) save["persons"].push_back(person_value(*p));
  save["aff"] = Value::object();
  for (const auto& [key, v] : g._aff) save["aff"][key] = v;
  save["rel_flags"] = Value::object();
  for (const auto& [key, flags] : g._rel_flags) save["rel_flags"][key] = flags;
  save["pinned"] = Value::object();
  for (const auto& [key, label] : g._pinned_labels) save["pinned"][key] = label;
  save["confirmed"] = Value(std::vector<std::string>(g._confirmed_pairs.begin(), g._confirmed_pairs.end()));
  save["hand"] = Value::array();
  for (const auto& c : g.in_hand_cards()) {
    save["hand"].push_back(Value{{"def_id", c->def_id}, {"uid", c->uid},
                                 {"acquired_day", c->acquired_day}, {"expires_day", c->expires_day}});
  }
  save["events"] = Value::array();
  for (const auto& ev : g.active_events) save["events"].push_back(event_value(*ev));
  save["exams"] = Value::array();
  for (const auto& e : g.exams) save["exams"].push_back(exam_value(*e));
  save["clues"] = g.clues;
  save["behavior"] = g.behavior_flags;
  save["log"] = Value(g.event_log);
  save["join_pool"] = Value::array();
  // The pool is reduced to the ids of its entries, while the offer below keeps its entries whole.
  for (const auto& entry : g._join_pool) save["join_pool"].push_back(text_of(*entry, "id"));
  save["join_offer"] = Value::array();
  for (const auto& entry : g._join_offer) save["join_offer"].push_back(*entry);
  save["deal_index"] = g._deal_index;
  save["card_seq"] = g._card_seq;
  save["inst_seq"] = g._inst_seq;
  save["betray"] = g._betray_count;
  save["def_cooldown"] = Value::object();
  for (const auto& [id, d] : g._def_cooldown) save["def_cooldown"][id] = d;
  save["completed_defs"] = Value::object();
  for (const auto& [id, ids] : g.completed_defs) save["completed_defs"][id] = ids;
  save["popups"] = Value::array();
  // Just the two popup types tested here reach the text; one of another type is passed over.
  for (const auto& popup : g.pending_popups) {
    if (popup.type == "join") save["popups"].push_back(Value{{"type", "join"}});
    if (popup.type == "card_notice") {
      save["popups"].push_back(Value{{"type", "card_notice"}, {"card_name", popup.card_name},
                                     {"card_type", popup.card_type}, {"expires_day", popup.expires_day}});
    }
  }
  return dump_value(save);
}

bool saving_writes(Game& game) {
  // The old save goes first, since a file left from earlier would make file_exists true whatever
  // save_game did. Calling this therefore costs the player's earlier save.
  game.delete_save();
  return game.save_game() && file_exists(game.save_path());
}

std::string mid_run_save_text(Game& game) {
  game.new_game("女", 0);
  sim::ArrangedTally tally;
  const int middle = game.total_days() / 2;
  while (game.day < middle && !game.game_over) {
    game.pending_popups.clear();
    sim::DayArranger(game, sim::Policy::random, "", nullptr, tally).arrange();
    // An ending leaves the loop before advance_day, so the text then describes the day that ended
    // the run, short of the middle.
    if (!game.settle_day().ending_id.empty()) break;
    game.advance_day();
  }
  // A file that cannot be read back gives an empty string, not the text of save_text_of.
  if (saving_writes(game)) return read_file(game.save_path()).value_or("");
  return save_text_of(game);
}

}  // namespace cupid::bench
