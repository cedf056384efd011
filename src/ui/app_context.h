#pragma once
// What every screen works on: the content, the run and the music. The program's main owns
// them and hands this to each screen as the shell creates it; tests build their own.
namespace cupid {

class Bgm;
class Game;
class GameConfig;

struct AppContext {
  const GameConfig& config;
  Game& game;
  Bgm* bgm = nullptr;  // none in tests without sound
};

}  // namespace cupid
