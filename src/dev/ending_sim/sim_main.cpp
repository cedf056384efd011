#include "dev/ending_sim/sim_main.h"

#include "core/game.h"
#include "core/game_config.h"
#include "dev/ending_sim/ending_simulator.h"
#include "dev/ending_sim/run_table.h"
#include "dev/ending_sim/save_keeper.h"
#include "dev/ending_sim/sim_options.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace cupid::sim {

namespace {

constexpr int CANNOT_WRITE = 1;
constexpr int BAD_COMMAND_LINE = 2;

int refuse(std::ostream& err, const std::string& message) {
  err << "cupid-sim: " << message << "\n"
      << "Run cupid-sim --help for the options.\n";
  return BAD_COMMAND_LINE;
}

}  // namespace

int run_cupid_sim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const PlotWriter& plot) {
  const ParsedOptions parsed = parse_options(args);
  if (!parsed.error.empty()) return refuse(err, parsed.error);
  const SimOptions& o = parsed.options;
  if (o.help) {
    out << usage_text();
    return 0;
  }
  if (std::string problem = check_directories(o); !problem.empty()) return refuse(err, problem);

  const GameConfig config(o.config_dir.empty() ? default_config_dir() : o.config_dir);
  Game game(config, o.data_dir.empty() ? default_user_data_dir() : o.data_dir, package_root());
  SaveKeeper keeper(game.save_path());
  EndingSimulator simulator(game, out, o.seed);
  const std::vector<RunRecord> runs = simulator.run_program(o.runs, o.per);
  out.flush();
  int status = 0;
  if (!o.csv_path.empty() && !replace_file_atomically(o.csv_path, run_table_csv(runs))) {
    err << "cupid-sim: cannot write " << o.csv_path << "\n";
    status = CANNOT_WRITE;
  }
  if (!o.plot_path.empty()) {
    if (!plot) {
      err << "cupid-sim: this build cannot draw pictures\n";
      status = CANNOT_WRITE;
    } else if (!plot(o.plot_path, runs, config)) {
      err << "cupid-sim: cannot write " << o.plot_path << "\n";
      status = CANNOT_WRITE;
    }
  }
  return status;
}

}  // namespace cupid::sim
