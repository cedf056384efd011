#include "dev/ending_sim/sim_main.h"

#include "core/game.h"
#include "core/game_config.h"
#include "dev/ending_sim/ending_simulator.h"
#include "dev/ending_sim/private_data_dir.h"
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

}  // namespace

int run_cupid_sim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const PlotWriter& plot) {
  const ParsedOptions parsed = parse_options(args);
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
  const GameConfig config(o.config_dir.empty() ? default_config_dir() : o.config_dir);
  Game game(config, private_dir.path(), package_root());
  EndingSimulator simulator(game, out, o.seed);
  const std::vector<RunRecord> runs = simulator.run_program(o.runs, o.per);
  out.flush();
  int status = 0;
  if (!private_dir.carry_back_unlocks()) {
    err << "cupid-sim: cannot write the ending collection in " << data_dir << "\n";
    status = FAILED;
  }
  if (!o.csv_path.empty() && !replace_file_atomically(o.csv_path, run_table_csv(runs))) {
    err << "cupid-sim: cannot write " << o.csv_path << "\n";
    status = FAILED;
  }
  if (!o.plot_path.empty()) {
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
