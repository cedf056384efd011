// The ending collection: read at start-up, shown in the collection's terms, and rewritten.
#include "core/game.h"
#include "core/game_config.h"
#include "fuzz_scratch.h"
#include "platform/dev_log.h"
#include "platform/paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace cupid;
  // Loaded once per process and never deleted. The initialiser captures the log itself because it
  // runs before the capture below exists.
  static const GameConfig* config = [] {
    devlog::Capture quiet;
    return new GameConfig(default_config_dir());
  }();
  devlog::Capture quiet;
  fuzz::write_input("collection/cupid_progress.json", data, size);
  Game game(*config, fuzz::scratch_file("collection"), package_root());
  // The ids are used right after construction, so the input file must be written before Game is
  // made.
  for (const std::string& id : game.unlocked_endings) (void)game.build_ending_payload(id);
  game.record_ending("fail_ending");
  return 0;
}
