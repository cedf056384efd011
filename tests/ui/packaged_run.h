#pragma once
// A fresh run of the packaged content in a headless tree, with log entries written by hand.
#include <memory>
#include <string>

#include "core/game.h"
#include "engine/scene_tree.h"
#include "platform/paths.h"
#include "pointer_events.h"
#include "support/temp_dir.h"

namespace cupid::testing {

struct PackagedRun {
  GameConfig config{default_config_dir()};
  TempDir data;
  Game game{config, data.path()};
  Rng shuffles{11};
  SceneTree tree{{1624, 750}};
  Widget& screen = tree.root().add<Widget>();

  PackagedRun() {
    game.seed_source = [] { return 11; };
    game.shuffle_rng = &shuffles;
    game.new_game("女", 0);
    game.event_log.clear();
    screen.set_full_rect();
  }

  // The n-th townsperson (1 is the first after the player).
  PersonPtr person(int n) const { return game.persons.at(n); }

  // A log entry of a day, naming persons by id.
  void log(int day, const std::string& text, Value meta = Value::object()) {
    meta["day"] = day;
    meta["text"] = text;
    game.event_log.push_back(std::move(meta));
  }

  void frame() { tree.step(0.016); }
  void tap(Vec2 at) {
    tree.dispatch(press_at(at));
    tree.dispatch(release_at(at));
    frame();
  }
};

}  // namespace cupid::testing
