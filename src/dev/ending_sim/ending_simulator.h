#pragma once
// The ending simulator: plays whole runs through Game under fixed policies, with no screen,
// and prints what each batch reached.
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/game.h"
#include "dev/ending_sim/day_arrangement.h"
#include "dev/ending_sim/run_plan.h"
#include "dev/ending_sim/seed_plan.h"
#include "dev/ending_sim/sim_diagnostics.h"
#include "dev/ending_sim/sim_types.h"

namespace cupid::sim {

class EndingSimulator {
 public:
  // Drives game (its content and data directory as given); reports and diagnostics go to out.
  EndingSimulator(Game& game, std::ostream& out, std::optional<std::uint64_t> seed);
  // Gives the game its own random sources back: the ones installed here die with this.
  ~EndingSimulator();
  EndingSimulator(const EndingSimulator&) = delete;
  EndingSimulator& operator=(const EndingSimulator&) = delete;

  // The random batch, one batch per target, then the legend, all played here in order;
  // returns every run in order.
  std::vector<RunRecord> run_program(int runs, int per);
  // One whole run after the previous one; the hidden ending is reachable in it when unlock is set.
  RunRecord play_run(Policy policy, const std::string& target, bool unlock);
  // The planned run, its diagnostic lines kept in the result; the expiry diagnosis describes
  // at most diagnosis_budget days of it.
  RunResult play_planned(const PlannedRun& run, int diagnosis_budget);

 private:
  struct RunState {
    PersonPtr focus;
    ArrangedTally tally;
    int deals = 0;
    int ap_spent = 0;
    int days_played = 0;
    int save_points = 0;
  };

  void seed_run();
  RunRecord play(Policy policy, const std::string& target, bool unlock, SimDiagnostics& diagnostics);
  // Answers the day's popups as the policy would, then empties the queue unseen.
  void handle_popups(Policy policy, const std::string& target, RunState& run);
  PersonPtr choose_focus() const;
  RunRecord record_of(const RunState& run) const;
  // The collection keeps the player's own unlock, whatever a run pretended, plus any unlock
  // that a run earned by reaching the cupid or the demon ending.
  void keep_collection(const std::string& ending, bool unlock, size_t endings_before);

  Game& game_;
  std::function<std::uint64_t()> game_seed_source_;
  Rng* game_shuffle_rng_;
  std::ostream& out_;
  SeedPlan seeds_;
  Rng shuffles_;
  Rng coin_;  // gender draws and the random policy's coin flips
  SimDiagnostics diagnostics_;
  std::uint64_t run_index_ = 0;
  bool unlocked_for_player_;
};

}  // namespace cupid::sim
