// Start-up cost of big files: parsing a dictionary of 10^5 keys, a list of 10^5 dictionaries
// (a long save log), loading a texts.json of 10^5 keys through the content store (parse, merge
// over the defaults, lookups) and an ending collection of 10^5 keys and endings. All must grow
// linearly with the file.
#include <benchmark/benchmark.h>

#include <string>

#include "core/game.h"
#include "core/game_config.h"
#include "platform/dev_log.h"
#include "platform/value.h"
#include "support/temp_dir.h"

namespace cupid {
namespace {

constexpr int KEYS = 100000;

// {"key_0": "text 0", ...}: the shape of a collection or a texts file.
std::string flat_dictionary(int n) {
  std::string text = "{";
  for (int i = 0; i < n; ++i) {
    if (i > 0) text += ",";
    text += "\"key_" + std::to_string(i) + "\":\"text " + std::to_string(i) + "\"";
  }
  return text + "}";
}

// [{"day": 0, "text": "..."}, ...]: the shape of a save's log.
std::string list_of_dictionaries(int n) {
  std::string text = "[";
  for (int i = 0; i < n; ++i) {
    if (i > 0) text += ",";
    text += "{\"day\":" + std::to_string(i) + ",\"text\":\"line " + std::to_string(i) + "\"}";
  }
  return text + "]";
}

void BM_ParseDictionary(benchmark::State& state) {
  const std::string text = flat_dictionary(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(parse_value(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseDictionary)->Arg(KEYS / 10)->Arg(KEYS)->Unit(benchmark::kMillisecond);

void BM_ParseListOfDictionaries(benchmark::State& state) {
  const std::string text = list_of_dictionaries(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(parse_value(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseListOfDictionaries)->Arg(KEYS / 10)->Arg(KEYS)->Unit(benchmark::kMillisecond);

// The content store reading a texts.json of n keys, then looking every key up once.
void BM_LoadTextsFile(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  testing::TempDir dir;
  dir.write("texts.json", flat_dictionary(n));
  devlog::Capture quiet;  // the other files are missing on purpose
  for (auto _ : state) {
    GameConfig cfg(dir.path());
    int found = 0;
    for (int i = 0; i < n; i += 1) found += !cfg.txt("key_" + std::to_string(i)).empty();
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_LoadTextsFile)->Arg(KEYS / 10)->Arg(KEYS)->Unit(benchmark::kMillisecond);

// A new game reading an ending collection of n keys and n listed endings.
void BM_LoadCollection(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  testing::TempDir content, user_data;
  std::string list = "[";
  for (int i = 0; i < n; ++i) list += (i > 0 ? ",\"" : "\"") + std::string("ending_") + std::to_string(i) + "\"";
  std::string text = flat_dictionary(n);
  text.back() = ',';
  text += "\"unlocked_endings\":" + list + "]}";
  user_data.write("cupid_progress.json", text);
  devlog::Capture quiet;
  GameConfig cfg(content.path());
  for (auto _ : state) {
    Game game(cfg, user_data.path(), content.path());
    benchmark::DoNotOptimize(game.unlocked_endings.size());
  }
}
BENCHMARK(BM_LoadCollection)->Arg(KEYS / 10)->Arg(KEYS)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cupid

BENCHMARK_MAIN();
