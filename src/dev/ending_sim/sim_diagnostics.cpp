/*
 * Writes trace lines about a game in progress to out_. focus_line only reads the game, while
 * expiry_check has diagnose_event try real placements on each event that could still take an
 * expiring card, and then take them off. The budget counts diagnosed days, not events or lines, so
 * one day may describe several events.
 */
#include "dev/ending_sim/sim_diagnostics.h"

#include <algorithm>

#include "dev/ending_sim/event_ranking.h"
#include "dev/ending_sim/slot_filling.h"
#include "platform/text_format.h"

namespace cupid::sim {

namespace {

const char* yes_no(bool b) { return b ? "Y" : "-"; }

std::string or_dash(const std::string& s) { return s.empty() ? "-" : s; }

bool is_live(const Game& game, const std::string& def_id) {
  return std::any_of(game.active_events.begin(), game.active_events.end(),
                     [&](const EventPtr& ev) { return ev->def_id() == def_id; });
}

// An empty definition counts as not spawnable and does not reach _can_spawn.
bool could_spawn(const Game& game, const std::string& def_id) {
  const Value& def = game.config().get_event_def(def_id);
  return !def.empty() && game._can_spawn(def);
}

// A card already past its day counts too, since the test is at or before today.
bool expires_today(const Game& game, const ActionCard& card) { return card.expires_day <= game.day; }

bool unplaced_card_expires_today(const Game& game) {
  for (const CardPtr& card : game.in_hand_cards()) {
    if (expires_today(game, *card) && !game.card_busy_event(card)) return true;
  }
  return false;
}

}  // namespace

// Days 1, 2, 3, 5, 10 and 15 are reported and day 4 is not; day 0 would pass through the second
// test.
bool is_focus_report_day(int day) { return (day >= 1 && day <= 3) || day % 5 == 0; }

// A null focus is allowed: both affections then print as 0 and the name as (无).
void SimDiagnostics::focus_line(const Game& game, const PersonPtr& focus, const ArrangedTally& tally) {
  const PersonPtr& me = game.player;
  const int to_focus = focus ? game.get_aff(me->id, focus->id) : 0;
  const int from_focus = focus ? game.get_aff(focus->id, me->id) : 0;
  std::vector<std::string> pv;
  for (const EventPtr& ev : game.active_events) {
    if (ev->def_id().rfind("pv_", 0) == 0) pv.push_back(ev->def_id());
  }
  int spawnable = 0;
  for (const Value& def : game.config().get_all_event_defs()) {
    if (def.is_object() && game._can_spawn(def)) ++spawnable;
  }
  std::vector<std::string> arranged;
  for (const auto& [id, n] : tally) arranged.push_back(id + "×" + std::to_string(n));
  out_ << FOCUS_TRACE_MARK << " 第" << game.day << "天 专攻=" << (focus ? focus->id : "(无)")
       << " 双向=" << (to_focus + from_focus) << "(" << to_focus << "/" << from_focus << ")"
       << " 玩家恋人=" << yes_no(game.behavior_flags.contains("player_lover"))
       << " pv事件=" << or_dash(join_texts(pv, ",")) << " 可生成=" << spawnable
       << " 在场=" << game.active_events.size()
       << " pv_coffee可生成=" << yes_no(could_spawn(game, "pv_coffee"))
       << " confirm_heart在场=" << yes_no(is_live(game, "confirm_heart"))
       << " confirm_heart可生成=" << yes_no(could_spawn(game, "confirm_heart"))
       << " 已排=" << or_dash(join_texts(arranged, ",")) << "\n";
}

void SimDiagnostics::expiry_check(Game& game) {
  if (!unplaced_card_expires_today(game)) return;
  // Set before the budget test, so a run played with a budget of 0 still reports that it met such
  // a card.
  met_expiring_card_ = true;
  if (budget_ <= 0) return;
  --budget_;
  std::vector<std::string> hand;
  for (const CardPtr& card : game.in_hand_cards()) {
    hand.push_back(fill("%s@%d%s", {card->card_type, std::to_string(card->expires_day),
                                    game.card_busy_event(card) ? "(已排)" : ""}));
  }
  out_ << "[诊断] 第" << game.day << "天 手牌=" << or_dash(join_texts(hand, " ")) << " ap=" << game.ap
       << " 可用=" << game.available_ap() << "\n";
  for (const std::string& type : game._expiring_card_types_today()) {
    // A copy, so the loop stays valid should a trial placement change active_events.
    const std::vector<EventPtr> live = game.active_events;
    for (const EventPtr& ev : live) {
      if (ev->accepts_card_type(type) && !game.assignment_is_complete(ev.get())) {
        diagnose_event(game, ev);
      }
    }
  }
}

void SimDiagnostics::diagnose_event(Game& game, const EventPtr& ev) {
  const SlotFiller finder(game, Policy::random, nullptr);
  const std::vector<PersonPtr> free = finder.free_citizens(ev);
  const Value& slots = ev->slots();
  out_ << "    " << ev->def_id() << " 槽位数=" << slots.size()
       << " 配对规则=" << dump_value(dict_of(ev->definition(), "pair_rules"))
       << " 空闲市民=" << free.size() << " 槽位=" << dump_value(slots) << "\n";
  // Leaves before any trial, so nothing has to be undone.
  if (free.size() < 2) return;

  std::string placement = "OK";
  // Slots are tried in order with the free citizens in order, and the first failure ends the
  // trial. With 3 slots and 2 free citizens, both accepted, the result is 槽位2无人可试.
  for (int slot = 0; slot < static_cast<int>(slots.size()) && placement == "OK"; ++slot) {
    if (slot >= static_cast<int>(free.size())) {
      placement = fill("槽位%d无人可试", {std::to_string(slot)});
    } else if (std::string refusal = game.try_assign_person(ev, free[slot], slot); !refusal.empty()) {
      placement = fill("槽位%d：%s", {std::to_string(slot), refusal});
    }
  }
  out_ << "      试排：" << placement << "\n";

  std::string card_trial = "手牌中没有可用的卡";
  for (const CardPtr& card : game.in_hand_cards()) {
    // Only the first idle card of an accepted type is tried; the loop stops there even if it is
    // refused.
    if (game.card_busy_event(card) || !ev->accepts_card_type(card->card_type)) continue;
    const std::string refusal = game.try_assign_card(ev, card);
    card_trial = refusal.empty() ? "OK" : refusal;
    break;
  }
  out_ << "      试卡：" << card_trial << "\n";

  // Runs after a refused trial as well, because the slots before the refused one may already be
  // filled.
  for (int slot = 0; slot < static_cast<int>(ev->assigned.size()); ++slot) game.remove_person(ev, slot);
  game.remove_card(ev);
}

}  // namespace cupid::sim
