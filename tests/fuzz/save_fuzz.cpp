// The save file: loaded over a started run of the packaged content, then played on and saved.
#include "core/game.h"
#include "core/game_config.h"
#include "fuzz_scratch.h"
#include "platform/dev_log.h"
#include "platform/paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace cupid;
  static const GameConfig* config = [] {
    devlog::Capture quiet;
    return new GameConfig(default_config_dir());
  }();
  devlog::Capture quiet;
  const std::string dir = fuzz::scratch_file("save");
  Game game(*config, dir, package_root());
  game.seed_source = [] { return 1; };
  game.new_game("女", 0);
  fuzz::write_input("save/cupid_save.json", data, size);
  if (game.load_game()) {
    game.save_game();
    if (game.settle_day().ending_id.empty()) game.advance_day();
  }
  return 0;
}
