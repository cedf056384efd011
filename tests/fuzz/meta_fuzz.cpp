// The meta settings file: read as the start screen does, then marked and read again.
#include "core/game.h"
#include "core/game_config.h"
#include "fuzz_scratch.h"
#include "platform/dev_log.h"
#include "platform/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace cupid;
  static const GameConfig* config = [] {
    devlog::Capture quiet;
    return new GameConfig(fuzz::scratch_file("no-content"));
  }();
  devlog::Capture quiet;
  const std::string path = fuzz::write_input("meta/cupid_meta.cfg", data, size);
  SettingsFile file;
  if (file.load(path)) (void)file.get_bool("meta", "gameinfo_seen", false);
  Game game(*config, fuzz::scratch_file("meta"), fuzz::scratch_dir());
  if (!game.has_seen_gameinfo()) game.mark_gameinfo_seen();
  if (!game.has_seen_gameinfo()) ::abort();  // marking must stick whatever was there
  return 0;
}
