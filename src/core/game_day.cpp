#include "core/game.h"

#include <algorithm>

#include "core/safe_int.h"
#include "core/text_table.h"

namespace cupid {

namespace {

const char* const BUILTIN_WEEKDAYS[] = {"周一", "周二", "周三", "周四", "周五", "周六", "周日"};

// a mod m in 0..m-1 for m >= 1, in 64 bits so that no day is too far out.
int positive_mod(long long a, int m) { return static_cast<int>(((a % m) + m) % m); }

// A uniform draw in 1..total by rejection, as Rng::randi_range draws: for totals that fit an
// int both give the same numbers from the same generator.
long long draw_1_to(long long total, Rng& rng) {
  const auto span = static_cast<std::uint64_t>(total);
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r;
  do {
    r = rng.next_u64();
  } while (r >= limit);
  return 1 + static_cast<long long>(r % span);
}

}  // namespace

void Game::start_day() {
  ap = cfg_.b_int("ap_per_day", 3);
  today_rows.clear();
  _today_participants.clear();
  for (const auto& ev : active_events) ev->clear_arrangement();

  _spawn_events();

  pending_popups.clear();
  if (list_has_int(cfg_.b_array("exam_announce_days"), day) && !game_over) _announce_exam();

  if (list_has_int(cfg_.b_array("join_days"), day) &&
      static_cast<int>(persons.size()) < cfg_.b_int("max_roster", 8) && !_join_pool.empty()) {
    _build_join_offer();
    pending_popups.push_back(PopupEntry{.type = "join"});
  }

  if (list_has_int(cfg_.b_array("card_deal_days"), day)) {
    const Value* def = nullptr;
    if (to_text(cfg_.b("card_deal_mode", "")) == "random") {
      def = &_roll_deal_card();
    } else {
      const Value& order = cfg_.b_array("card_deal_order");
      if (!order.empty()) def = &cfg_.get_card_def(to_text(order[_deal_index % order.size()]));
    }
    saturating_increment(_deal_index);
    if (def != nullptr && !def->empty()) {
      if (CardPtr card = _gain_card(text_of(*def, "id"))) {
        pending_popups.push_back(PopupEntry{.type = "card_notice",
                                            .card_name = card->card_name,
                                            .card_type = card->card_type,
                                            .expires_day = card->expires_day});
      }
    }
  }

  events_changed.emit();
  state_changed.emit();
  save_game();
}

void Game::advance_day() {
  if (game_over) return;
  saturating_increment(day);
  if (day > total_days()) {
    day = total_days();
    return;
  }
  start_day();
}

int Game::total_days() const { return cfg_.b_int("total_days", 30); }

int Game::days_to_act(const EventInstance& ev) const {
  return saturating_sub(std::min(ev.deadline_day, std::max(total_days(), day)), day);
}

// A card the run cannot outlast is the player's to keep: urging it on would push a choice
// (a resentment card, say) as if it were a duty.
std::string Game::deal_toast(int expires_day) const {
  return text(cfg_, outlasts_run(expires_day) ? texts::DEAL_TOAST_KEEPABLE : texts::DEAL_TOAST);
}

std::string Game::weekday_name(int d) const {
  const Value& names = cfg_.txt_list(texts::WEEKDAY_NAMES.path);
  const int i = positive_mod(static_cast<long long>(d) - 1, 7);
  // A list shorter than a week would leave days nameless: the built-in names fill the gaps.
  if (i < static_cast<int>(names.size())) return to_text(names[i]);
  return BUILTIN_WEEKDAYS[i];
}

bool Game::is_night(int d) const {
  const int cycle = std::max(1, cfg_.b_int("weekend_night_cycle", 7));
  const int start = std::max(1, cfg_.b_int("weekend_night_start", 5));
  return positive_mod(static_cast<long long>(d) - 1, cycle) >= start;
}

std::vector<CardPtr> Game::in_hand_cards() const {
  std::vector<CardPtr> out;
  for (const auto& c : hand) {
    if (c->in_hand()) out.push_back(c);
  }
  return out;
}

std::vector<std::string> Game::_expiring_card_types_today() const {
  std::vector<std::string> types;
  for (const auto& c : hand) {
    if (!c->in_hand() || c->expires_day > day) continue;
    if (std::find(types.begin(), types.end(), c->card_type) == types.end()) {
      types.push_back(c->card_type);
    }
  }
  return types;
}

int Game::days_to_next_deal() const {
  int best = -1;
  for (const Value& v : cfg_.b_array("card_deal_days")) {
    if (!v.is_number()) continue;
    int d = to_int(v);
    if (d > day && (best < 0 || d < best)) best = d;
  }
  return best < 0 ? -1 : best - day;
}

const Value& Game::_roll_deal_card() {
  const Value& defs = list_of(cfg_.cards, "cards");
  auto weight = [](const Value& def) { return std::max(1, int_of(def, "deal_weight", 1)); };
  // Weights go up to INT_MAX each: the total needs 64 bits.
  long long total = 0;
  for (const Value& def : defs) total += weight(def);
  if (defs.empty() || total <= 0) return empty_object();
  long long r = draw_1_to(total, rng);
  for (const Value& def : defs) {
    r -= weight(def);
    if (r <= 0) return def;
  }
  return empty_object();
}

}  // namespace cupid
