// How a cupid-sim batch scales with --jobs, beside the save-writing floor.
//
// BM_BatchJobs/N plays a whole program (`--runs R --per P --seed 2024 --jobs N`) through the
// program's own entry, workers and all; runs per second as items/s. BM_SaveFloorJobs/N writes
// the saves such a batch asks for, split over N processes each writing into a directory of its
// own through the same atomic replacement (with its flushes) the game uses: what the disk
// allows at best. The default batch is small so `make bench` stays short; set
// CUPID_BENCH_SIM_RUNS=1000 CUPID_BENCH_SIM_PER=50 for the 1,250-run batch.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <thread>

#include "core/game.h"
#include "core/game_config.h"
#include "dev/ending_sim/ending_simulator.h"
#include "dev/ending_sim/sim_main.h"
#include "platform/dev_log.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "save_probe.h"
#include "support/temp_dir.h"

namespace cupid::bench {
namespace {

constexpr std::uint64_t SEED = 2024;
constexpr int SAMPLE_RUNS = 20;  // runs played once to learn how many saves a run asks for

int from_env(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

const int RUNS = from_env("CUPID_BENCH_SIM_RUNS", 80);
const int PER = from_env("CUPID_BENCH_SIM_PER", 4);
int batch_runs() { return RUNS + PER * static_cast<int>(sim::TARGETS.size()); }
int cores() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

std::string content_dir() {
  const std::string packaged = default_config_dir();
  return file_exists(join_path(packaged, "events.json")) ? packaged : BENCH_TOWN_DIR;
}

struct Floor {
  std::string save_text;
  long long saves_per_batch = 0;

  Floor() {
    devlog::Capture quiet;
    testing::TempDir data;
    const GameConfig config(content_dir());
    Game game(config, data.path(), package_root());
    save_text = mid_run_save_text(game);
    std::ostringstream out;
    sim::EndingSimulator simulator(game, out, SEED);
    long long saves = 0;
    for (const sim::RunRecord& run : simulator.run_program(SAMPLE_RUNS, 0)) saves += run.save_points;
    saves_per_batch = saves * batch_runs() / SAMPLE_RUNS;
  }
};

const Floor& floor_setup() {
  static const Floor f;
  return f;
}

void BM_BatchJobs(benchmark::State& state) {
  const int jobs = static_cast<int>(state.range(0));
  const std::vector<std::string> args = {"--runs", std::to_string(RUNS), "--per", std::to_string(PER),
                                         "--seed", std::to_string(SEED), "--jobs", std::to_string(jobs),
                                         "--base", content_dir()};
  for (auto _ : state) {
    devlog::Capture quiet;
    testing::TempDir data;
    std::vector<std::string> with_data = args;
    with_data.insert(with_data.end(), {"--data", data.path()});
    std::ostringstream out, err;
    if (sim::run_cupid_sim(with_data, out, err) != 0) state.SkipWithError(err.str().c_str());
  }
  state.SetItemsProcessed(state.iterations() * batch_runs());
  state.SetLabel(std::to_string(batch_runs()) + " runs");
}

void BM_SaveFloorJobs(benchmark::State& state) {
  const int jobs = static_cast<int>(state.range(0));
  const Floor& f = floor_setup();
  for (auto _ : state) {
    testing::TempDir dir;
    std::vector<pid_t> writers;
    for (int k = 0; k < jobs; ++k) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        const std::string path = dir.file("cupid_save_" + std::to_string(k) + ".json");
        for (long long i = k; i < f.saves_per_batch; i += jobs) replace_file_atomically(path, f.save_text);
        ::_exit(0);
      }
      writers.push_back(pid);
    }
    for (pid_t pid : writers) ::waitpid(pid, nullptr, 0);
  }
  state.SetItemsProcessed(state.iterations() * batch_runs());
  state.counters["saves"] = static_cast<double>(f.saves_per_batch);
  state.SetLabel(std::to_string(batch_runs()) + " runs' saves");
}

void jobs_args(benchmark::internal::Benchmark* b) {
  b->Arg(1);
  if (cores() > 1) b->Arg(cores());
}

BENCHMARK(BM_BatchJobs)->Apply(jobs_args)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SaveFloorJobs)->Apply(jobs_args)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace cupid::bench

BENCHMARK_MAIN();
