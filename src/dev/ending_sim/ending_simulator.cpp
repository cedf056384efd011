/*
 * Plays the game from new_game to an ending or the last day, with fixed policies in the player's
 * place, and turns each run into a record. run_program plays the planned runs in turn and hands
 * their results to the printer; play holds the day loop: popups, arrangement, diagnostics,
 * settlement, then the next day. The simulator borrows one Game: it swaps in its own seed source
 * and, with a fixed seed, its own shuffle generator, which the destructor takes out again.
 * run_index_ selects the seeds, so it has to be right before play starts.
 */
#include "dev/ending_sim/ending_simulator.h"

#include <algorithm>
#include <sstream>

#include "dev/ending_sim/batch_report.h"
#include "dev/ending_sim/event_ranking.h"
#include "dev/ending_sim/program_report.h"
#include "dev/ending_sim/run_watcher.h"

namespace cupid::sim {

namespace {

// PrivateDataDir::gather_unlocks tests for the same two ids on its own. Change both together, or
// parallel and in-process batches will unlock differently.
bool unlocks_hidden_ending(const std::string& ending) {
  return ending == "cupid_ending" || ending == "demon_ending";
}

int executed_events(const DailyReport& report) {
  return static_cast<int>(std::count_if(report.rows.begin(), report.rows.end(),
                                        [](const ReportRow& row) { return row.kind == "event"; }));
}

}  // namespace

EndingSimulator::EndingSimulator(Game& game, std::ostream& out, std::optional<std::uint64_t> seed)
    : game_(game),
      game_seed_source_(game.seed_source),
      game_shuffle_rng_(game.shuffle_rng),
      out_(out),
      seeds_(seed),
      coin_(seeds_.seed_for(0, SeedStream::simulator)),
      diagnostics_(out),
      unlocked_for_player_(game.true_ending_unlocked) {
  // Without a fixed seed the game keeps the shuffle generator it came with, and shuffles_ stays
  // unused.
  if (seeds_.reproducible()) game_.shuffle_rng = &shuffles_;
}

EndingSimulator::~EndingSimulator() {
  game_.seed_source = game_seed_source_;
  game_.shuffle_rng = game_shuffle_rng_;
}

std::vector<RunRecord> EndingSimulator::run_program(int runs, int per) {
  const std::vector<PlannedBatch> plan = plan_program(runs, per);
  std::vector<RunResult> results;
  // One budget for the whole program: each run gets what the earlier ones left. If the first run
  // describes 3 days, the second may describe 3 fewer.
  int budget = EXPIRY_DIAGNOSIS_BUDGET;
  // print_program walks the results with one running index across the batches, so they must stay
  // in plan order, one per planned run.
  for (const PlannedRun& run : all_runs(plan)) {
    results.push_back(play_planned(run, budget));
    budget -= results.back().diagnosed;
  }
  print_program(out_, plan, results, game_.config());
  std::vector<RunRecord> records;
  for (const RunResult& r : results) records.push_back(r.record);
  return records;
}

RunResult EndingSimulator::play_planned(const PlannedRun& planned, int diagnosis_budget) {
  // Taking the index from the plan ties a run's seeds to its place there and not to what this
  // object played before.
  run_index_ = planned.run_index;
  // The run's lines go to a buffer of its own, so that the report can print them with the batch
  // they belong to.
  std::ostringstream text;
  SimDiagnostics diagnostics(text, diagnosis_budget);
  RunResult result;
  result.record = play(planned.policy, planned.target, planned.unlock, diagnostics);
  result.record.batch = planned.batch;
  result.record.index = planned.index;
  result.diagnostics = text.str();
  result.expiring_card = diagnostics.met_expiring_card();
  result.diagnosed = diagnosis_budget - diagnostics.budget_left();
  return result;
}

// Has to come before the gender draw in play, which already uses coin_. Without a fixed seed coin_
// simply carries on from the previous run.
void EndingSimulator::seed_run() {
  if (seeds_.reproducible()) {
    shuffles_.seed_with(seeds_.seed_for(run_index_, SeedStream::shuffles));
    coin_.seed_with(seeds_.seed_for(run_index_, SeedStream::simulator));
  }
}

RunRecord EndingSimulator::play_run(Policy policy, const std::string& target, bool unlock) {
  return play(policy, target, unlock, diagnostics_);
}

RunRecord EndingSimulator::play(Policy policy, const std::string& target, bool unlock, SimDiagnostics& diagnostics) {
  seed_run();
  // The run's seed is drawn once, so the record can name it.
  const std::uint64_t seed = seeds_.seed_for(run_index_, SeedStream::run);
  // Captured by value, because the game keeps this function after play has returned.
  game_.seed_source = [seed] { return seed; };
  // Counted before the run starts; keep_collection compares it with the count afterwards to learn
  // whether a new ending was recorded.
  const size_t endings_before = game_.unlocked_endings.size();
  game_.new_game(coin_.randi_range(0, 1) == 0 ? "女" : "男", 0);
  // Moved on once this run's seeds are taken, so a following play_run gets the next index.
  ++run_index_;
  game_.true_ending_unlocked = unlock;

  RunState run;
  run.save_points = 1;  // the first day start
  if (policy == Policy::focus) run.focus = choose_focus();

  std::string ending;
  RunWatcher watcher(game_);
  const int last_day = game_.total_days();
  for (int d = 1; d <= last_day; ++d) {
    handle_popups(policy, target, run);
    DayArranger(game_, policy, target, run.focus, run.tally).arrange();
    if (policy == Policy::focus && is_focus_report_day(game_.day)) {
      diagnostics.focus_line(game_, run.focus, run.tally);
    }
    diagnostics.expiry_check(game_);

    // Taken after the arrangement, so the difference is what the settlement used: 5 before and 2
    // after adds 3. A settlement that leaves more points than before adds 0, not a negative
    // amount.
    const int ap_before = game_.ap;
    watcher.before_settlement();
    const DailyReport report = game_.settle_day();
    watcher.after_settlement(report);
    run.ap_spent += std::max(0, ap_before - game_.ap);
    run.days_played = d;
    run.save_points += executed_events(report);
    // The day that brings the ending counts its executed events but no settlement or day-start
    // save point. Three quiet days without an ending give 1 + 2 + 2 + 1 = 6, as the last day has
    // no following start.
    if (!report.ending_id.empty()) {
      ending = report.ending_id;
      break;
    }
    ++run.save_points;  // a settlement without an ending
    if (d < last_day) {
      game_.advance_day();
      ++run.save_points;
    }
  }

  RunRecord record = record_of(run);
  record.ending = ending;
  record.events = watcher.events();
  record.lines = watcher.lines();
  record.seed = seed;
  keep_collection(ending, unlock, endings_before);
  return record;
}

void EndingSimulator::handle_popups(Policy policy, const std::string& target, RunState& run) {
  // Works on a copy, since the answers call into the game and could change the queue during the
  // loop.
  const std::deque<PopupEntry> popups = game_.pending_popups;
  for (const PopupEntry& popup : popups) {
    if (popup.type == "join" && !game_.current_join_offer().empty()) {
      if (game_.accept_join(0)) ++run.save_points;
    } else if (popup.type == "exam_deal") {
      ++run.deals;
      // Random flips a coin for each deal; the other policies accept just when the target is
      // demon.
      const bool accept = policy == Policy::random ? coin_.randi_range(0, 1) == 0 : target == "demon";
      if (accept) {
        game_.exam_deal_accept(popup.exam);
      } else {
        game_.exam_deal_refuse(popup.exam);
      }
      if (popup.exam) ++run.save_points;
    }
  }
  game_.pending_popups.clear();
}

// Picks the citizen of the other gender with the highest mutual affection. The first candidate is
// taken whatever the value, so negative affections work too, and a tie keeps the earlier one. Null
// when there is no candidate.
PersonPtr EndingSimulator::choose_focus() const {
  PersonPtr best;
  int best_affection = 0;
  for (const PersonPtr& p : game_.citizens()) {
    if (p->is_male() == game_.player->is_male()) continue;
    const int affection = mutual_affection(game_, *game_.player, *p);
    if (!best || affection > best_affection) {
      best = p;
      best_affection = affection;
    }
  }
  return best;
}

RunRecord EndingSimulator::record_of(const RunState& run) const {
  RunRecord r;
  r.day = game_.day;
  r.love = game_.love;
  r.hate = game_.hate;
  r.clues = static_cast<int>(game_.clues.size());
  r.exams = game_.exams_passed_count();
  // Counts exams that have a result, passed or failed; r.exams above has the passed ones.
  r.exams_held = static_cast<int>(
      std::count_if(game_.exams.begin(), game_.exams.end(), [](const ExamPtr& e) { return e->passed.has_value(); }));
  r.pl = game_.behavior_flags.contains("player_lover");
  r.refused = game_.behavior_flags.contains("refused_harmful_deal");
  r.deals = run.deals;
  for (const PersonPtr& p : game_.citizens()) {
    r.paff = std::max(r.paff, mutual_affection(game_, *game_.player, *p));
  }
  // Action points per day played: 30 points over 12 days give 2.5.
  r.epd = run.days_played > 0 ? static_cast<double>(run.ap_spent) / run.days_played : 0.0;
  r.focus = run.focus ? run.focus->id : "";
  r.save_points = run.save_points;
  return r;
}

void EndingSimulator::keep_collection(const std::string& ending, bool unlock, size_t endings_before) {
  const bool was_unlocked = unlocked_for_player_;
  unlocked_for_player_ = unlocked_for_player_ || unlocks_hidden_ending(ending);
  // The game wrote the collection with the run's pretended unlock when it recorded a new ending;
  // and it skips the write of an earned unlock when the run already pretended one.
  const bool written = game_.unlocked_endings.size() != endings_before;
  // Example: the player has no unlock, and a run with unlock set records a new ordinary ending.
  // The game wrote true, the player's value is false, so the file must be written again. A run
  // that earns the unlock also forces a write, even if its ending was already known.
  const bool stale = (written && unlock != unlocked_for_player_) || unlocked_for_player_ != was_unlocked;
  game_.true_ending_unlocked = unlocked_for_player_;
  if (stale) game_._save_progress();
}

}  // namespace cupid::sim
