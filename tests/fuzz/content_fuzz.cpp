// Content files: the first byte picks which packaged file the rest replaces; the content is
// loaded and a run is started and played for a few days on it.
#include <array>
#include <filesystem>

#include "core/game.h"
#include "core/game_config.h"
#include "fuzz_scratch.h"
#include "platform/dev_log.h"
#include "platform/paths.h"

namespace {

constexpr std::array<const char*, 8> FILES = {"balance.json", "characters.json", "events.json",
                                              "cards.json", "texts.json", "endings.json",
                                              "ending_skits.json", "guide_texts.json"};
constexpr int DAYS = 3;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace cupid;
  // The first byte is the selector, so an empty input has nothing to choose a file with.
  if (size < 1) return 0;
  // The packaged files are copied once per process, and inputs then overwrite the copies, not the
  // originals.
  static const std::string content = [] {
    const std::string dir = fuzz::scratch_file("config");
    std::filesystem::create_directories(dir);
    for (const char* file : FILES) {
      std::filesystem::copy_file(join_path(default_config_dir(), file), join_path(dir, file),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    return dir;
  }();
  // The low three bits pick the file and the top bit picks the argument of new_game,
  // independently: 0x82 is 130, 130 % 8 = 2 gives events.json, and the set top bit gives the first
  // choice.
  const char* file = FILES[data[0] % FILES.size()];
  const std::string packaged = read_file(join_path(default_config_dir(), file)).value_or("");
  replace_file_atomically(join_path(content, file),
                          std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  {
    devlog::Capture quiet;
    // Built anew for each input, since the files under it have just changed.
    GameConfig config(content);
    Game game(config, fuzz::scratch_file("data"), package_root());
    // A constant seed keeps the run from varying between replays of one input.
    game.seed_source = [] { return 1; };
    game.new_game(data[0] & 0x80 ? "男" : "女", 0);
    for (int d = 0; d < DAYS && !game.game_over; ++d) {
      if (!game.settle_day().ending_id.empty()) break;
      game.advance_day();
    }
  }
  // Puts the packaged text back, so the next input again differs from the package in one file
  // only.
  replace_file_atomically(join_path(content, file), packaged);
  return 0;
}
