#pragma once
// What every screen works on: the content, the run and the music. The program's main owns
// them and hands this to each screen as the shell creates it; tests build their own.
#include <functional>

namespace cupid {

class Bgm;
class Preferences;
class Game;
class GameConfig;

struct AppContext {
  const GameConfig& config;
  Game& game;
  Bgm* bgm = nullptr;  // none in tests without sound
  // The player's settings; none in tests that do not need them.
  Preferences* preferences = nullptr;
  // Ends the program (the window's close button does the same); none where there is nothing
  // to quit, such as on mobile platforms or in tests.
  std::function<void()> quit;
};

}  // namespace cupid
