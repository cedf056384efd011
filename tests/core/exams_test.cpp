/*
 * Checks the weekly exam from the choice of its target pair through announcement and deal to the
 * verdict on the exam day. An announcement stores the pair's label as a snapshot; the judgement
 * later compares the label of that day with it, so tests announce first and change affinities
 * afterwards. The fixture replaces the random pair with a fixed one and can judge an exam
 * directly, without settling the whole day. Results are read from the exam itself, the day's rows,
 * the event log and the behaviour flags.
 */
#include <gtest/gtest.h>

#include "support/game_fixture.h"
#include "support/town.h"

namespace cupid {
namespace {

using testing::GameFixture;
using testing::make_town;
using testing::set_aff;

class Exams : public ::testing::Test {
 protected:
  // Both files are written before the game is built, as it reads them then. Calling this again
  // within a test starts over with a new game and town. An affinity of 30 makes every pair 朋友.
  Game& make(const std::string& texts = "{}", const std::string& balance = "{}") {
    fx.write("texts.json", texts);
    fx.write("balance.json", balance);
    g = &fx.make();
    make_town(*g, {{"a", "女"}, {"b", "男"}, {"c", "女"}});
    testing::set_all_aff(*g, 30);
    return *g;
  }
  // Announces an exam on `day` for the pair a-b whatever the draw picks.
  ExamPtr announce(int day, const char* label_now = nullptr) {
    g->day = day;
    g->_announce_exam();
    ExamPtr e = g->exams.back();
    e->a_id = "a";
    e->b_id = "b";
    // The game took its snapshot for the pair it drew, so it has to be taken again for a and b.
    e->snapshot = label_now ? label_now : g->pair_label("a", "b");
    return e;
  }
  DailyReport judge(const ExamPtr& e) {
    DailyReport r;
    g->day = e->exam_day;
    // Called directly, so only this exam is judged and the rest of the day's settlement does not
    // blur the numbers.
    g->_judge_exam(e, r);
    return r;
  }
  GameFixture fx;
  Game* g = nullptr;
};

TEST_F(Exams, TargetsAreColdOppositeGenderCitizensNeverLovers) {
  make();
  // With b and c lovers and a and c both women, a and b are the only pair left. The draw is
  // repeated because it is random.
  set_aff(*g, "b", "c", 90, 90);
  g->set_label("b", "c", "恋人", true);
  for (int i = 0; i < 20; ++i) {
    auto t = g->_pick_exam_target();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_FALSE(t[0]->is_player || t[1]->is_player);
    EXPECT_NE(t[0]->gender, t[1]->gender);
    EXPECT_NE(g->pair_label(t[0]->id, t[1]->id), "恋人");
  }
  g->day = 1;
  g->_announce_exam();
  ASSERT_EQ(g->exams.size(), 1u);
  EXPECT_EQ(g->exams[0]->exam_day, 7);
  EXPECT_EQ(g->pending_popups.back().type, "exam_announce");

  // Two women leave no pair of opposite gender, so nothing is added and the postponement is
  // logged.
  make_town(*g, {{"x", "女"}, {"y", "女"}});
  g->exams.clear();
  g->_announce_exam();
  EXPECT_TRUE(g->exams.empty());
  EXPECT_EQ(g->event_log.back()["text"], "本周期没有合适的异性考核目标，考核顺延。");
}

TEST_F(Exams, ExamDaysFollowTheList) {
  make();
  struct Case {
    int day, exam_day;
  };
  // An exam day counts for itself, 7 gives 7, and after the last listed day the last one is
  // returned, although it is already past.
  for (const Case& c : {Case{1, 7}, Case{7, 7}, Case{8, 14}, Case{22, 28}, Case{29, 28}}) {
    EXPECT_EQ(g->_next_exam_day(c.day), c.exam_day) << c.day;
  }
  make("{}", R"({"exam_days": []})");
  // An empty list must still give a day: 3 leads to 9.
  EXPECT_EQ(g->_next_exam_day(3), 9);
}

TEST_F(Exams, PassMissCommentsAndTheAnomaly) {
  make(R"({"exam": {"judge_pass": ["好一", "好二"], "judge_fail": ["差"], "report_anomaly": "报告页码跳了一页"}})");
  ExamPtr first = announce(1);  // 朋友 now
  // Affinity 45 lifts the pair to 暧昧, above its snapshot, which is a pass.
  set_aff(*g, "a", "b", 45, 45);
  DailyReport r1 = judge(first);
  EXPECT_EQ(first->passed, true);
  EXPECT_EQ(first->comment, "好一");
  EXPECT_EQ(g->love, 30);
  EXPECT_EQ(first->anomaly, "");
  EXPECT_EQ(r1.exam, first);
  EXPECT_EQ(g->event_log.back()["text"], "周末考核通过：名a × 名b（心动 +30）");

  ExamPtr second = announce(8);  // 暧昧, and still 暧昧 on the day
  // Nothing changed since the snapshot, and standing still is a miss. As the second exam it also
  // brings the anomaly, stored as clue_2.
  judge(second);
  EXPECT_EQ(second->passed, false);
  EXPECT_EQ(second->comment, "差");
  EXPECT_TRUE(g->behavior_flags.contains("exam_miss"));
  EXPECT_EQ(second->anomaly, "报告页码跳了一页");
  EXPECT_EQ(g->clues["clue_2"], "报告页码跳了一页");
  EXPECT_EQ(g->today_rows.back().text, "目标：名a × 名b\u3000当前关系：暧昧\n差");

  ExamPtr third = announce(15);
  set_aff(*g, "a", "b", 70, 70);
  g->_confirmed_pairs.insert(Game::_pkey("a", "b"));
  judge(third);
  // With two texts the third exam wraps round to the first; counting passes instead would make it
  // the second pass and give 好二.
  EXPECT_EQ(third->comment, "好一");  // the position in the run counts, not the passes
  EXPECT_EQ(third->anomaly, "");      // clue_2 is already known
}

TEST_F(Exams, EnemyToStrangerPassesAndMissingTargetFailsQuietly) {
  make();
  ExamPtr e = announce(1);
  // Only the snapshot is lowered; the pair keeps its affinity, so the day's label is above 仇人.
  e->snapshot = "仇人";
  judge(e);
  EXPECT_EQ(e->passed, true);

  ExamPtr gone = announce(8);
  gone->b_id = "nobody";
  judge(gone);
  EXPECT_EQ(gone->passed, false);
  // A target that no longer exists fails the exam but is not held against the player as a miss.
  EXPECT_FALSE(g->behavior_flags.contains("exam_miss"));
  EXPECT_EQ(g->today_rows.back().text, "");
  // The row keeps an empty place for the missing person, so readers of rows must expect null.
  EXPECT_EQ(g->today_rows.back().persons[1], nullptr);
}

TEST_F(Exams, DealAcceptedWithAndWithoutLovers) {
  make(R"({"exam": {"deal_accepted_result": "成交"}})");
  ExamPtr e = announce(1);
  g->exam_deal_accept(e);
  EXPECT_EQ(g->love, 20);
  EXPECT_EQ(g->hate, 15);
  EXPECT_TRUE(g->today_rows.empty());  // no lovers: nobody to break up, no row
  EXPECT_TRUE(g->behavior_flags.contains("accepted_deal"));
  // On the exam day the decided exam only gets its row, with the deal note.
  g->day = 7;
  g->today_rows.clear();
  DailyReport r = g->settle_day();
  const ReportRow& row = r.rows.back();
  EXPECT_EQ(row.kind, "exam");
  // These 30 belong to the exam row of the day and are separate from the 20 gained on accepting.
  EXPECT_EQ(row.love, 30);
  EXPECT_NE(row.text.find("（本周考核结果来自你与考核官的交易。）"), std::string::npos);

  make(R"({"exam": {"deal_accepted_result": "成交"}})");
  ExamPtr f = announce(1);
  set_aff(*g, "b", "c", 80, 80);
  g->set_label("b", "c", "恋人", true);
  // Writes out the rows still waiting from the new label before the list is emptied, so that the
  // rows checked below come from the deal alone.
  g->_flush_rel_rows();
  g->today_rows.clear();
  g->exam_deal_accept(f);
  EXPECT_EQ(g->pair_label("b", "c"), "暧昧");
  EXPECT_TRUE(g->has_rel_flag("b", "c", "被拆散"));
  // The break-up takes 20 off the 80.
  EXPECT_EQ(g->get_aff("b", "c"), 60);
  ASSERT_GE(g->today_rows.size(), 2u);
  EXPECT_EQ(g->today_rows[0].kind, "deal");
  EXPECT_EQ(g->today_rows[0].text, "成交");
  EXPECT_EQ(g->today_rows[1].kind, "rel");
  EXPECT_EQ(g->event_log[g->event_log.size() - 2]["text"],
            "你接受了交易：拆散了 名b 和 名c（心动 +20，怨力 +15）");
}

TEST_F(Exams, RefusedDealIsStillJudgedAndLateExamsNever) {
  make();
  ExamPtr e = announce(1);
  g->exam_deal_refuse(e);
  EXPECT_EQ(e->accepted, false);
  // Refusing leaves the result open, so the exam is still found and judged on its day.
  EXPECT_FALSE(e->passed.has_value());
  EXPECT_TRUE(g->behavior_flags.contains("refused_harmful_deal"));
  EXPECT_EQ(g->today_rows.back().kind, "deal");

  // Two announcements before the same exam day: only the first is judged there.
  ExamPtr also = announce(2);
  EXPECT_EQ(also->exam_day, 7);
  EXPECT_EQ(g->_exam_for_day(7), e);
  // Announced after the last exam day: it gets that past day and is never judged.
  ExamPtr late = announce(29);
  EXPECT_EQ(late->exam_day, 28);
  g->day = 29;
  EXPECT_EQ(g->_exam_for_day(29), nullptr);
}

}  // namespace
}  // namespace cupid
