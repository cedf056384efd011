#pragma once
// What the browser page may ask of the running game: that the music it fetched after the
// title has arrived, and a short account of the game's state (for the page's own tests).
namespace cupid {

class App;
class Bgm;
class Game;

// Keeps the three for the page's calls; they must outlive the page (they live in main).
void install_web_hooks(App& app, Game& game, Bgm& bgm);

}  // namespace cupid
