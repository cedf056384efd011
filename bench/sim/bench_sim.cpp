// Simulator throughput, and how the save writes of a batch compare with the batch itself.
//
// BM_SimBatch plays what `cupid-sim --runs 200 --per 0` plays (runs per second as items/s).
// BM_SaveFloor only writes the saves such a batch asks for: as many files as the batch has
// save moments, each the size of a mid-run save, through the same atomic replacement (with its
// flushes to disk) the game uses. BM_BatchBesideFloor times the two side by side and reports
// their ratio and the share of the batch that the writes take (or would take, while the game
// does not write saves yet). Wall-clock time throughout: waiting for the disk is the cost.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <sstream>

#include "core/game.h"
#include "core/game_config.h"
#include "dev/ending_sim/ending_simulator.h"
#include "platform/dev_log.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "save_probe.h"
#include "support/temp_dir.h"

namespace cupid::bench {
namespace {

constexpr int BATCH_RUNS = 200;
constexpr std::uint64_t SEED = 2024;

// The packaged content when it has events, else the small test town.
std::string content_dir() {
  const std::string packaged = default_config_dir();
  return file_exists(join_path(packaged, "events.json")) ? packaged : BENCH_TOWN_DIR;
}

struct Setup {
  testing::TempDir data;
  testing::TempDir floor_dir;
  std::unique_ptr<GameConfig> config;
  std::unique_ptr<Game> game;
  Rng shuffles{SEED};
  bool writes = false;
  std::string save_text;
  long long save_moments = 0;  // per batch

  Setup() {
    devlog::Capture quiet;
    config = std::make_unique<GameConfig>(content_dir());
    game = std::make_unique<Game>(*config, data.path(), package_root());
    game->seed_source = [] { return SEED; };  // the same mid-run state every time
    game->shuffle_rng = &shuffles;
    writes = saving_writes(*game);
    save_text = mid_run_save_text(*game);
    for (const sim::RunRecord& run : play_batch()) save_moments += run.save_points;
  }

  std::vector<sim::RunRecord> play_batch() {
    std::ostringstream out;
    sim::EndingSimulator simulator(*game, out, SEED);
    return simulator.run_program(BATCH_RUNS, 0);
  }

  void write_floor() {
    const std::string path = floor_dir.file("cupid_save.json");
    for (long long i = 0; i < save_moments; ++i) replace_file_atomically(path, save_text);
  }
};

Setup& setup() {
  static Setup s;
  return s;
}

void label(benchmark::State& state, const Setup& s) {
  state.SetLabel(std::string(s.config->content_dir() == BENCH_TOWN_DIR ? "test town" : "packaged") +
                 (s.writes ? ", game saves" : ", game does not save yet"));
}

void BM_SimBatch(benchmark::State& state) {
  Setup& s = setup();
  for (auto _ : state) benchmark::DoNotOptimize(s.play_batch());
  state.SetItemsProcessed(state.iterations() * BATCH_RUNS);
  state.counters["saves_per_run"] = static_cast<double>(s.save_moments) / BATCH_RUNS;
  state.counters["save_bytes"] = static_cast<double>(s.save_text.size());
  label(state, s);
}
BENCHMARK(BM_SimBatch)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SaveFloor(benchmark::State& state) {
  Setup& s = setup();
  for (auto _ : state) s.write_floor();
  state.SetItemsProcessed(state.iterations() * s.save_moments);
  label(state, s);
}
BENCHMARK(BM_SaveFloor)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_BatchBesideFloor(benchmark::State& state) {
  using clock = std::chrono::steady_clock;
  Setup& s = setup();
  double batch_seconds = 0, floor_seconds = 0;
  for (auto _ : state) {
    const auto t0 = clock::now();
    benchmark::DoNotOptimize(s.play_batch());
    const auto t1 = clock::now();
    s.write_floor();
    const auto t2 = clock::now();
    batch_seconds += std::chrono::duration<double>(t1 - t0).count();
    floor_seconds += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
  }
  state.counters["batch_to_floor"] = batch_seconds / floor_seconds;
  // With saving in, the batch holds the writes; until then they would come on top of it.
  state.counters["save_share"] =
      s.writes ? floor_seconds / batch_seconds : floor_seconds / (batch_seconds + floor_seconds);
  state.counters["runs_per_s_with_saves"] =
      state.iterations() * BATCH_RUNS / (s.writes ? batch_seconds : batch_seconds + floor_seconds);
  label(state, s);
}
BENCHMARK(BM_BatchBesideFloor)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cupid::bench

BENCHMARK_MAIN();
