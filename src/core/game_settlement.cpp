/*
 * Closes a day: carries out the arranged events, clears unfinished ones, lets people recover,
 * expires events and cards, rolls town notices, handles a due exam and then ends or saves the run.
 * The steps share today_rows, which they append to and which becomes the report near the end.
 * Their order matters, since later steps read what earlier ones left, such as the idle test
 * reading the rows of executed events. The helpers below fail a single event, describe that
 * failure and roll one notice.
 */
#include <algorithm>

#include "core/game.h"
#include "core/safe_int.h"
#include "core/text_table.h"
#include "platform/text_format.h"

namespace cupid {

namespace {

// Missing ends default to 1 and 3. A reversed pair such as [5, 2] becomes 5..5, so the random draw
// never gets a low above its high.
std::pair<int, int> roll_range(const Value& list) {
  int low = list.size() > 0 ? to_int(list[0], 1) : 1;
  int high = list.size() > 1 ? to_int(list[1], 3) : 3;
  return {low, std::max(low, high)};
}

}  // namespace

DailyReport Game::settle_day() {
  DailyReport report;
  report.day = day;

  // Execute every complete, valid arrangement that the points still cover.
  const std::vector<EventPtr> live = active_events;
  // Walks a copy, so executing an event may change active_events. The points are compared afresh
  // for each event, in list order.
  for (const auto& ev : live) {
    if (!assignment_is_complete(ev.get()) || ev->ap_cost() > ap) continue;
    if (!validate_assignment(*ev, ev->assigned, ev->assigned_card, true).empty()) continue;
    _execute_arranged(ev);
  }

  // Unfinished arrangements go back to the hand and the town.
  for (const auto& ev : active_events) {
    // A complete arrangement that was not executed, for want of points for example, is skipped
    // here and keeps its people and card.
    if (assignment_is_complete(ev.get())) continue;
    std::vector<PersonPtr> placed;
    for (const auto& p : ev->assigned) {
      if (p) placed.push_back(p);
    }
    if (placed.empty() && !ev->assigned_card) continue;
    // The row takes the people and the card name before clear_arrangement empties the event.
    today_rows.push_back(ReportRow{.kind = "pending",
                                   .title = ev->title(),
                                   .text = text(cfg_, texts::PENDING_TEXT),
                                   .persons = placed,
                                   .card_name = ev->assigned_card ? ev->assigned_card->card_name : ""});
    _log(fill("「%s」安排未完成，当天未执行。", {ev->title()}));
    ev->clear_arrangement();
  }

  // A day is idle unless some townsperson took part in an event.
  bool idle = true;
  for (const auto& row : today_rows) {
    if (row.kind != "event") continue;
    for (const auto& p : row.persons) {
      // The player taking part alone does not count; one other person in an event row is enough.
      if (p && !p->is_player) idle = false;
    }
  }

  const int recover = cfg_.b_int("fatigue.recover", 1);
  for (const auto& p : persons) {
    // Only those who took no part today recover. The result stops at 0: fatigue 1 with a recovery
    // of 3 gives 0.
    if (!_today_participants.contains(p->id) && p->fatigue > 0) {
      p->fatigue = std::max(0, saturating_sub(p->fatigue, recover));
    }
    if (p->fatigue < _fatigue_soft(*p)) p->flags.erase("fatigue_soft_toasted");
  }

  std::vector<EventPtr> expired;
  for (const auto& ev : active_events) {
    // Collected first, because _fail_event erases from active_events and would break a loop over
    // it.
    if (ev->is_expired(day)) expired.push_back(ev);
  }
  for (const auto& ev : expired) {
    _fail_event(ev);
    // The event is already off the active list, but the expired list keeps it alive and its seats
    // can still be read.
    for (auto& row : _rows_of_failure(*ev)) today_rows.push_back(std::move(row));
  }

  bool card_failed = false;
  for (const auto& card : hand) {
    // The expiry day itself is the last one: a card with expires_day 6 is discarded when day 6 is
    // settled.
    if (!card->in_hand() || card->expires_day > day) continue;
    card->discarded = true;
    card_failed = true;
    std::string line =
        fill("行动卡「%s」到期弃置（消卡是丘比特的职责——考核判定：不合格）", {card->card_name});
    if (card->card_type == "纵情") {
      _bump_score(hate, 1);
      line += "（错失诱惑：怨力 +1）";
    }
    today_rows.push_back(
        ReportRow{.kind = "card_expire", .title = "卡牌到期", .text = line, .card_name = card->card_name});
    _log(line);
  }
  hand_changed.emit();

  auto [low, high] = roll_range(cfg_.b_array(idle ? "idle_random_rolls" : "random_rolls"));
  const int rolls = rng.randi_range(low, high);
  // A town notice happens once a day, however many rolls the day has.
  std::set<const Value*> drawn_today;
  for (int i = 0; i < rolls; ++i) {
    // Each notice adds its own row, while random_text keeps only the last one that happened.
    if (auto happened = _roll_random_event(&drawn_today)) report.random_text = happened->text;
  }

  if (idle) {
    const std::string idle_text = random_text(cfg_, texts::IDLE_TEXTS, rng);
    if (!cfg_.txt_list(texts::IDLE_TEXTS.path).empty()) {
      today_rows.push_back(
          ReportRow{.kind = "idle", .title = text(cfg_, texts::IDLE_TAG), .text = idle_text});
    }
  }

  if (ExamPtr exam = _exam_for_day(day)) {
    // An exam that already has a verdict is not judged again; it only gets its row.
    if (!exam->passed.has_value()) {
      _judge_exam(exam, report);
    } else {
      _append_exam_row(*exam);
    }
  }

  // Rows added to today_rows after this copy do not reach the report.
  report.rows = today_rows;

  // One expired card is enough to decide the ending, and the ordinary check is then not made.
  const Value& ending = card_failed ? _ending_def("card_fail_ending") : check_ending_now();
  if (!ending.empty()) {
    report.ending_id = text_of(ending, "id");
    record_ending(report.ending_id);
    _maybe_unlock_true_ending(report.ending_id);
    // Set together with deleting the file, so a later save_game cannot bring the finished run
    // back.
    game_over = true;
    delete_save();
  } else {
    save_game();
  }
  state_changed.emit();
  return report;
}

// The reference passed in must not be an element of active_events: the erase below shifts that
// list while ev is still used. settle_day passes one from its own list.
void Game::_fail_event(const EventPtr& ev) {
  ev->status = "failed";
  const Value& def = ev->definition();
  _mark_def_cooldown(text_of(def, "id"));
  std::vector<PersonPtr> placed;
  Value pids = Value::array();
  for (const auto& p : ev->assigned) {
    if (!p) continue;
    placed.push_back(p);
    pids.push_back(p->id);
  }
  // The effects need a result to write to, but nothing here reads it; the report row comes from
  // _rows_of_failure.
  ExecutionResult ignored;
  for (const Value& effect : list_of(def, "failure_effects")) {
    _apply_effect(effect, ev.get(), placed, nullptr, ignored);
  }
  std::erase(active_events, ev);
  const std::string failure = format_text(text_of(def, "failure_text"), ev->assigned);
  const std::string desc = placed.empty() ? "" : format_text(text_of(def, "description"), ev->assigned);
  _log(fill("事件逾期失败：「%s」%s", {ev->title(), failure}),
       Value{{"kind", "fail"}, {"title", ev->title()}, {"desc", desc}, {"pids", pids}});
}

std::vector<ReportRow> Game::_rows_of_failure(const EventInstance& ev) const {
  const Value& def = ev.definition();
  std::vector<PersonPtr> placed;
  for (const auto& p : ev.assigned) {
    if (p) placed.push_back(p);
  }
  // Nobody was placed: the description would only name "某人", so the row keeps to its title
  // and the failure text.
  return {ReportRow{.kind = "fail",
                    .title = ev.title(),
                    .text = format_text(text_of(def, "failure_text"), ev.assigned),
                    .desc = placed.empty() ? "" : format_text(text_of(def, "description"), ev.assigned),
                    .persons = placed}};
}

// Gathers the notices possible now, picks one with equal odds and applies it. Entries are
// remembered by address, so drawn_today is valid only while the configuration's event lists stay
// in place. A null set allows repeats.
std::optional<Game::RandomEvent> Game::_roll_random_event(std::set<const Value*>* drawn_today) {
  struct Candidate {
    const Value* entry;
    std::vector<PersonPtr> pair;
  };
  std::vector<Candidate> candidates;
  auto drawn = [drawn_today](const Value& entry) { return drawn_today != nullptr && drawn_today->count(&entry) > 0; };
  for (const Value& entry : list_of(cfg_.events, "random_events")) {
    if (entry.is_object() && !drawn(entry)) candidates.push_back({&entry, {}});
  }
  if (cfg_.b_bool("cp_pulse_enabled", true)) {
    for (const Value& entry : list_of(cfg_.events, "cp_random_events")) {
      if (!entry.is_object() || drawn(entry)) continue;
      if (bool_of(entry, "night_only") && !is_night(day)) continue;
      const double chance = real_of(entry, "chance", 1.0);
      // With a chance of 0.25 the entry stays only if the draw is 0.25 or less. This decides
      // whether it may compete, not whether it wins; a chance of 1 or more uses no draw.
      if (chance < 1.0 && rng.randf() > chance) continue;
      auto pairs = _cp_matching_pairs(list_of(entry, "spawn_conditions"));
      if (pairs.empty()) continue;
      // One pair is picked per entry, so an entry with many matching pairs is no likelier to be
      // chosen than one with a single pair.
      const auto& pick = pairs[rng.randi_range(0, static_cast<int>(pairs.size()) - 1)];
      candidates.push_back({&entry, {pick.first, pick.second}});
    }
  }
  if (candidates.empty()) return std::nullopt;

  const Candidate& chosen = candidates[rng.randi_range(0, static_cast<int>(candidates.size()) - 1)];
  const Value& entry = *chosen.entry;
  if (drawn_today != nullptr) drawn_today->insert(&entry);
  const int raw_love = int_of(entry, "love");
  const int entry_hate = int_of(entry, "hate");
  // The town's score takes the scaled love, while the pair's affection below changes by the raw
  // value in both directions.
  const int scaled = _scale_love_gain(raw_love);
  _bump_score(love, scaled);
  _bump_score(hate, entry_hate);

  std::string body = text_of(entry, "text");
  Value pids = Value::array();
  if (!chosen.pair.empty()) {
    body = format_text(body, chosen.pair);
    const PersonPtr& a = chosen.pair[0];
    const PersonPtr& b = chosen.pair[1];
    if (raw_love != 0) {
      change_aff(a->id, b->id, raw_love);
      change_aff(b->id, a->id, raw_love);
    }
    pids = Value::array({a->id, b->id});
  }
  const std::string title = text(cfg_, texts::RANDOM_TITLE);
  today_rows.push_back(ReportRow{.kind = "random",
                                 .title = title,
                                 .text = body,
                                 .persons = chosen.pair,
                                 .love = scaled,
                                 .hate = entry_hate});
  _log(fill("城市脉动：%s", {body}), Value{{"kind", "random"},
                                         {"title", title},
                                         {"pids", pids},
                                         {"hate", entry_hate},
                                         {"love", scaled}});
  _flush_rel_rows();
  return RandomEvent{body, chosen.pair};
}

}  // namespace cupid
