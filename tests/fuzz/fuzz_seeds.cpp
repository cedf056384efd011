// Writes the seed files that are not packaged as such: a save and a collection of a run of the
// packaged content, into OUT/save and OUT/collection.
#include <iostream>

#include "core/game.h"
#include "core/game_config.h"
#include "platform/dev_log.h"
#include "platform/files.h"
#include "platform/paths.h"

int main(int argc, char** argv) {
  using namespace cupid;
  if (argc != 2) {
    std::cerr << "usage: fuzz_seeds OUT\n";
    return 2;
  }
  const std::string out = argv[1];
  devlog::Capture quiet;
  GameConfig config(default_config_dir());
  const std::string data = join_path(out, "run");
  Game game(config, data, package_root());
  game.seed_source = [] { return 7; };
  game.new_game("男", 0);
  for (int d = 1; d < 6; ++d) {
    game.settle_day();
    game.advance_day();
  }
  game.save_game();
  for (const Value& e : list_of(config.endings, "endings")) game.record_ending(text_of(e, "id"));
  bool ok = make_directories(join_path(out, "save")) && make_directories(join_path(out, "collection"));
  ok = ok && replace_file_atomically(join_path(out, "save/run.json"), read_file(game.save_path()).value_or(""));
  ok = ok && replace_file_atomically(join_path(out, "collection/all.json"),
                                     read_file(game.progress_path()).value_or(""));
  delete_file(game.save_path());
  delete_file(game.progress_path());
  delete_file(data);
  return ok ? 0 : 1;
}
