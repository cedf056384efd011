#pragma once
// A run built from small content written into temporary directories, with a fixed seed.
#include <memory>
#include <string>

#include "core/game.h"
#include "core/game_config.h"
#include "platform/dev_log.h"
#include "support/temp_dir.h"

namespace cupid::testing {

inline constexpr const char* BASIC_CARDS = R"({"cards": [
  {"id": "pull_1", "type": "牵引", "name": "牵线"},
  {"id": "indulge_1", "type": "纵情", "name": "放纵"},
  {"id": "hate_1", "type": "恨意", "name": "旧怨"}]})";

class GameFixture {
 public:
  TempDir content;   // config/ files
  TempDir package;   // package root holding assets/portraits
  TempDir user_data;
  Rng shuffles{7};

  // Writes one content file (e.g. "balance.json").
  void write(const std::string& file, const std::string& json) { content.write(file, json); }
  // Creates empty portrait files under assets/portraits.
  void portraits(std::initializer_list<const char*> names) {
    for (const char* n : names) package.write(std::string("assets/portraits/") + n, "");
  }

  // Loads the content and makes a game; nothing is started yet.
  Game& make(std::uint64_t seed = 1) {
    devlog::Capture quiet;  // the fixture leaves most files out on purpose
    config = std::make_unique<GameConfig>(content.path());
    game = std::make_unique<Game>(*config, user_data.path(), package.path());
    game->seed_source = [seed] { return seed; };
    game->shuffle_rng = &shuffles;
    return *game;
  }

  std::unique_ptr<GameConfig> config;
  std::unique_ptr<Game> game;
};

}  // namespace cupid::testing
