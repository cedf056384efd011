/*
 * Takes the program from its arguments to an exit status. Options, directories and content are
 * checked and the plan is laid out before any run starts; workers then play the shares, and a few
 * runs are replayed here for their diagnostic lines. Results must be in plan order, because
 * diagnose_in_order pairs them with the planned runs by position. A failure before the report ends
 * the program, while a later one only sets the status, so the remaining outputs are still
 * attempted.
 */
#include "dev/ending_sim/sim_main.h"

#include <unistd.h>

#include <iostream>
#include <memory>

#include "core/game.h"
#include "core/game_config.h"
#include "dev/ending_sim/ending_simulator.h"
#include "dev/ending_sim/event_report.h"
#include "dev/ending_sim/private_data_dir.h"
#include "dev/ending_sim/program_report.h"
#include "dev/ending_sim/run_plan.h"
#include "dev/ending_sim/seed_plan.h"
#include "dev/ending_sim/worker_pool.h"
#include "dev/ending_sim/run_table.h"
#include "dev/ending_sim/sim_options.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace cupid::sim {

namespace {

constexpr int FAILED = 1;
constexpr int BAD_COMMAND_LINE = 2;

int refuse(std::ostream& err, const std::string& message) {
  err << "cupid-sim: " << message << "\n"
      << "Run cupid-sim --help for the options.\n";
  return BAD_COMMAND_LINE;
}

// The workers play with the expiry diagnosis off; it only describes the first days of the
// program that had a card expiring unplaced, so those few runs play again here with the
// budget they would have had in one process.
std::vector<RunResult> play_share(const GameConfig& config, const std::string& dir, std::uint64_t seed,
                                  const std::vector<PlannedRun>& share) {
  Game game(config, dir, package_root());
  EndingSimulator simulator(game, std::cout, seed);
  std::vector<RunResult> results;
  for (const PlannedRun& run : share) results.push_back(simulator.play_planned(run, 0));
  return results;
}

// Replaces the affected results in place and needs one result per planned run, in the same order.
// The budget passes from run to run: starting at 2, a run that diagnosed 1 day leaves 1 for the
// next flagged run, and the loop ends at 0.
void diagnose_in_order(const GameConfig& config, const PrivateDataDir& private_dir, std::uint64_t seed,
                       const std::vector<PlannedRun>& planned, std::vector<RunResult>& results) {
  // Declared before the simulator, which is built on *game, so that the simulator is destroyed
  // first.
  std::unique_ptr<Game> game;
  std::unique_ptr<EndingSimulator> simulator;
  int budget = EXPIRY_DIAGNOSIS_BUDGET;
  for (size_t i = 0; i < planned.size() && budget > 0; ++i) {
    if (!results[i].expiring_card) continue;
    // Built at the first flagged run, so a batch without one costs no extra game; later replays
    // reuse both objects.
    if (!simulator) {
      game = std::make_unique<Game>(config, private_dir.make_worker_dir(0), package_root());
      private_dir.watch_worker(0, ::getpid());
      simulator = std::make_unique<EndingSimulator>(*game, std::cout, seed);
    }
    results[i] = simulator->play_planned(planned[i], budget);
    budget -= results[i].diagnosed;
  }
}

// Why the content cannot give a meaningful batch, or "": a file that would quietly play its
// built-in default, or no event at all.
std::string unplayable(const GameConfig& config) {
  if (!config.load_problems().empty()) return "cannot use " + config.load_problems().front();
  if (config.get_all_event_defs().empty()) return "no event can ever appear: events.json holds no events";
  return "";
}

}  // namespace

int run_cupid_sim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const PlotWriter& plot) {
  const ParsedOptions parsed = parse_options(args);
  // Errors win over help: --help followed by an unknown option is refused with status 2.
  if (!parsed.error.empty()) return refuse(err, parsed.error);
  const SimOptions& o = parsed.options;
  if (o.help) {
    out << usage_text();
    return 0;
  }
  if (std::string problem = prepare_directories(o); !problem.empty()) return refuse(err, problem);

  const std::string data_dir = o.data_dir.empty() ? default_user_data_dir() : o.data_dir;
  const PrivateDataDir private_dir(data_dir);
  if (private_dir.path().empty()) {
    err << "cupid-sim: cannot make a private directory for the runs in the temporary directory\n";
    return FAILED;
  }
  std::vector<ContentPack> packs;
  for (const std::string& dir : o.pack_dirs) packs.push_back(pack_at(dir));
  const GameConfig config(o.base_dir.empty() ? default_config_dir() : o.base_dir, packs);
  if (std::string problem = unplayable(config); !problem.empty()) {
    err << "cupid-sim: " << problem << "; nothing is played\n";
    return FAILED;
  }
  // Every worker derives its runs from the same base, so an unseeded batch draws one here.
  const std::uint64_t seed = o.seed ? *o.seed : SeedPlan::fresh_base();
  const std::vector<PlannedBatch> plan = plan_program(o.runs, o.per, o.random_unlocked);
  const std::vector<PlannedRun> planned = all_runs(plan);
  // A forked process inherits unwritten buffer contents and could print them again, so out is
  // emptied before the workers start.
  out.flush();
  PoolOutcome pool = play_in_workers(planned, worker_count(o.jobs), private_dir, [&](const std::string& dir, const std::vector<PlannedRun>& share) {
    return play_share(config, dir, seed, share);
  });
  // Tested before the results are used: the steps below match them to the planned runs and need
  // the full set.
  if (!pool.error.empty()) {
    err << "cupid-sim: the batch failed, " << pool.error << "; nothing is reported\n";
    return FAILED;
  }
  diagnose_in_order(config, private_dir, seed, planned, pool.results);
  print_program(out, plan, pool.results, config, ReportExtras{.events = o.events, .lines = o.lines});
  out.flush();
  std::vector<RunRecord> runs;
  for (const RunResult& r : pool.results) runs.push_back(r.record);

  int status = 0;
  // The || stops at the first failure, so unlocks are carried back only when gathering them
  // worked. The program still goes on to the tables and the picture.
  if (!private_dir.gather_unlocks(runs) || !private_dir.carry_back_unlocks()) {
    err << "cupid-sim: cannot write the ending collection in " << data_dir << "\n";
    status = FAILED;
  }
  if (!o.csv_path.empty()) {
    // The second table is tried even if the first cannot be written.
    for (const auto& [path, table] : {std::pair{o.csv_path, run_table_csv(runs)},
                                      std::pair{event_table_path(o.csv_path), event_table_csv(runs)}}) {
      if (!replace_file_atomically(path, table)) {
        err << "cupid-sim: cannot write " << path << "\n";
        status = FAILED;
      }
    }
  }
  if (!o.plot_path.empty()) {
    // Calling an empty std::function would throw, and plot is empty unless the caller passed a
    // writer.
    if (!plot) {
      err << "cupid-sim: this build cannot draw pictures\n";
      status = FAILED;
    } else if (!plot(o.plot_path, runs, config)) {
      err << "cupid-sim: cannot write " << o.plot_path << "\n";
      status = FAILED;
    }
  }
  return status;
}

}  // namespace cupid::sim
