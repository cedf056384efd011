/*
 * Runs the periodic exams, from choosing a pair to the report row. _announce_exam stores the pair
 * with a snapshot of their label, and _judge_exam later compares that snapshot with the label of
 * the day. A deal bypasses that comparison: exam_deal_accept sets the result itself, at a cost in
 * hate and possibly of an existing couple. ExamRecord objects are shared through exams, and a
 * record's place in that list also selects its comment text.
 */
#include <algorithm>

#include "core/game.h"
#include "core/safe_int.h"
#include "core/text_table.h"
#include "platform/text_format.h"

namespace cupid {

// Ranks labels so that progress can be compared with a plain greater-than. Labels outside the
// ladder, such as 仇人, give -1 and so sit below strangers.
int Game::_relation_rank(const std::string& label) {
  if (label == "陌生人") return 0;
  if (label == "朋友") return 1;
  if (label == "暧昧") return 2;
  if (label == "恋人") return 3;
  return -1;
}

// Returns either two people or an empty list, which _announce_exam relies on. Pairs of the same
// gender and pairs who are already lovers are not considered.
std::vector<PersonPtr> Game::_pick_exam_target() {
  const std::vector<PersonPtr> town = citizens();
  if (town.size() < 2) return {};
  struct Candidate {
    PersonPtr a, b;
    int score;
  };
  std::vector<Candidate> candidates;
  for (size_t i = 0; i < town.size(); ++i) {
    for (size_t j = i + 1; j < town.size(); ++j) {
      const PersonPtr& a = town[i];
      const PersonPtr& b = town[j];
      if (a->is_male() == b->is_male() || pair_label(a->id, b->id) == "恋人") continue;
      candidates.push_back({a, b, get_aff(a->id, b->id) + get_aff(b->id, a->id)});
    }
  }
  if (candidates.empty()) {
    _log("本周期没有合适的异性考核目标，考核顺延。");
    return {};
  }
  // The score adds the affection of both directions, so the coldest pairs come first. Ties keep
  // town order, which makes the choice repeatable for the same rng state.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& x, const Candidate& y) { return x.score < y.score; });
  // Picks among the three lowest at most: scores 12, 20, 31 and 40 leave the first three in the
  // draw, and with two candidates both are in it.
  const int pool = std::min<int>(3, static_cast<int>(candidates.size()));
  const Candidate& pick = candidates[rng.randi_range(0, pool - 1)];
  return {pick.a, pick.b};
}

// Takes the first listed day that is not before d, so exam_days has to be in ascending order. With
// 7 and 14, day 7 gives 7 and day 8 gives 14. An empty list means six days after d.
int Game::_next_exam_day(int d) const {
  const Value& days = cfg_.b_array("exam_days");
  if (days.empty()) return add_days(d, 6);
  for (const Value& v : days) {
    if (to_int(v) >= d) return to_int(v);
  }
  return to_int(days.back());
}

void Game::_announce_exam() {
  std::vector<PersonPtr> target = _pick_exam_target();
  if (target.size() != 2) return;
  auto exam = std::make_shared<ExamRecord>();
  exam->announce_day = day;
  exam->exam_day = _next_exam_day(day);
  exam->a_id = target[0]->id;
  exam->b_id = target[1]->id;
  // The label has to be stored now, because _judge_exam measures progress against it after the
  // relation may have changed.
  exam->snapshot = pair_label(exam->a_id, exam->b_id);
  exams.push_back(exam);
  pending_popups.push_back(PopupEntry{.type = "exam_announce"});
}

ExamPtr Game::_exam_for_day(int d) const {
  for (const auto& exam : exams) {
    if (exam->exam_day == d) return exam;
  }
  return nullptr;
}

// The list has two entries in every case, but either may be null when the id no longer resolves,
// so callers test both.
std::vector<PersonPtr> Game::exam_target_of(const ExamRecord& exam) const {
  return {person_by_id(exam.a_id), person_by_id(exam.b_id)};
}

// Compares addresses, so a copy of a record is not found. An unlisted record gets the size of the
// list, the index it would have if appended next.
int Game::exam_index_of(const ExamRecord& exam) const {
  for (size_t i = 0; i < exams.size(); ++i) {
    if (exams[i].get() == &exam) return static_cast<int>(i);
  }
  return static_cast<int>(exams.size());
}

// An exam passed through exam_deal_accept counts too, as that sets the same field.
int Game::exams_passed_count() const {
  return static_cast<int>(std::count_if(exams.begin(), exams.end(),
                                        [](const ExamPtr& e) { return e->passed == true; }));
}

void Game::_judge_exam(const ExamPtr& exam, DailyReport& report) {
  const auto target = exam_target_of(*exam);
  // If either person is gone the exam fails with just a row: no comment, flag, clue or
  // events_changed.
  if (!target[0] || !target[1]) {
    exam->passed = false;
    _append_exam_row(*exam);
    return;
  }
  const std::string now = pair_label(exam->a_id, exam->b_id);
  // One step up is enough. 朋友 to 暧昧 is 1 to 2 and passes; an unchanged label fails, whatever the
  // affection did.
  const bool passed = _relation_rank(now) > _relation_rank(exam->snapshot);
  const int index = exam_index_of(*exam);
  exam->passed = passed;
  if (passed) {
    const int gain = _scale_love_gain(cfg_.b_int("exam_pass_love", 30));
    _bump_score(love, gain);
    exam->comment = cycled_text(cfg_, texts::JUDGE_PASS, index);
    _log(fill("周末考核通过：%s × %s（心动 +%d）",
              {target[0]->display_name(), target[1]->display_name(), std::to_string(gain)}));
  } else {
    behavior_flags["exam_miss"] = true;
    exam->comment = cycled_text(cfg_, texts::JUDGE_FAIL, index);
    _log(fill("周末考核失误：%s × %s 未成为恋人",
              {target[0]->display_name(), target[1]->display_name()}));
  }
  // The anomaly appears from the second exam on, and once per run, since unlock_clue stores
  // clue_2. It must be set before _append_exam_row, which copies it into the row.
  if (index >= 1 && !clues.contains("clue_2")) {
    exam->anomaly = text(cfg_, texts::REPORT_ANOMALY);
    unlock_clue("clue_2", exam->anomaly);
  }
  _append_exam_row(*exam);
  report.exam = exam;
  events_changed.emit();
}

// Reads the finished record, so passed, comment and anomaly have to be set beforehand. The stock
// comment is used only in the body; the row's own comment field stays as the exam has it.
void Game::_append_exam_row(const ExamRecord& exam) {
  const auto target = exam_target_of(exam);
  const bool passed = exam.passed == true;
  std::string comment = exam.comment;
  std::string body;
  if (target[0] && target[1]) {
    if (comment.empty()) comment = passed ? "考核通过。" : "考核失误。";
    body = fill("目标：%s × %s", {target[0]->display_name(), target[1]->display_name()}) +
           "\u3000" + fill("当前关系：%s", {pair_label(exam.a_id, exam.b_id)}) + "\n" + comment;
  } else {
    body = comment;
  }
  if (exam.accepted == true) body += "\n（本周考核结果来自你与考核官的交易。）";
  today_rows.push_back(ReportRow{.kind = "exam",
                                 .title = "周末考核结算",
                                 .text = body,
                                 .persons = target,
                                 .love = passed ? _scale_love_gain(cfg_.b_int("exam_pass_love", 30)) : 0,
                                 .comment = exam.comment,
                                 .anomaly = exam.anomaly});
}

// Passes the exam without looking at the pair's relation. The scores are fixed amounts that skip
// _scale_love_gain, and they are applied even when there is no couple to break up.
void Game::exam_deal_accept(const ExamPtr& exam) {
  if (!exam) return;
  exam->accepted = true;
  exam->passed = true;
  behavior_flags["accepted_deal"] = true;
  _bump_score(love, 20);
  _bump_score(hate, 15);
  // The lookup is not given the exam, so the couple that pays need not be the examined pair.
  // Without a couple, the label, flags, log and row below are skipped.
  const std::vector<PersonPtr> lovers = _find_lover_pair();
  if (lovers.size() == 2) {
    const PersonPtr& a = lovers[0];
    const PersonPtr& b = lovers[1];
    change_aff(a->id, b->id, -20);
    change_aff(b->id, a->id, -20);
    set_label(a->id, b->id, "暧昧", false);
    rel_flags(a->id, b->id)["被拆散"] = true;
    behavior_flags["broke_lovers"] = true;
    _log(fill("你接受了交易：拆散了 %s 和 %s（心动 +20，怨力 +15）",
              {a->display_name(), b->display_name()}));
    today_rows.push_back(ReportRow{.kind = "deal",
                                   .title = "考核官的私下交易",
                                   .text = text(cfg_, texts::DEAL_ACCEPTED_RESULT),
                                   .persons = {a, b},
                                   .love = 20,
                                   .hate = 15});
    _flush_rel_rows();
  }
  state_changed.emit();
  save_game();
}

// Leaves passed untouched, so refusing decides nothing about the exam itself.
void Game::exam_deal_refuse(const ExamPtr& exam) {
  if (!exam) return;
  exam->accepted = false;
  behavior_flags["refused_harmful_deal"] = true;
  _log("你拒绝了考核官的私下交易。");
  today_rows.push_back(ReportRow{.kind = "deal",
                                 .title = "考核官的私下交易",
                                 .text = text(cfg_, texts::DEAL_REFUSED_RESULT)});
  state_changed.emit();
  save_game();
}

}  // namespace cupid
