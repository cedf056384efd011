#pragma once
// The root of the user interface: holds exactly one full screen at a time and changes
// screens when asked. Screens find it as the widget registered under "main".
#include <memory>
#include <string_view>

#include "engine/widget.h"
#include "platform/signal.h"

namespace cupid {

class App;
class SceneTree;

class ScreenShell : public Widget {
 public:
  static constexpr const char* START = "scenes/StartScreen.json";
  static constexpr const char* SETUP = "scenes/SetupScreen.json";
  static constexpr const char* GAME = "scenes/GameScreen.json";
  static constexpr const char* ENDING = "scenes/EndingScreen.json";
  static constexpr const char* LOOKUP_NAME = "main";

  ScreenShell();
  std::string_view class_name() const override { return "ScreenShell"; }

  // Start-up, once the shell is in the tree: the "main" registration, the window's minimum
  // size, full screen and the scaling rule (on desktops), then the first screen. Without an
  // app (tests) the window steps are skipped.
  void start(App* app, std::string_view first_screen = START);
  // Whether start() puts a desktop window into full-screen (the player's setting).
  void set_fullscreen_at_start(bool fullscreen) { fullscreen_at_start_ = fullscreen; }

  // Replaces the current screen (removed at the end of the frame) by one built from the
  // layout, stretched over the shell, then hands it the data if it is a Screen. The picture
  // of the old one stays on screen until the new one is painted.
  void show_screen(std::string_view path, const Value& data = empty_object());
  // The screen shown, or nullptr before the first change or after a failed one.
  Widget* current_screen() const;

  // Sent for every new screen, after it is added and before it is handed its data: the program
  // hands the screen what it works on (the run, the music) here.
  Signal<Widget&> screen_created;

  // The shell registered under "main", or nullptr.
  static ScreenShell* find(SceneTree& tree);

 private:
  Widget* current_ = nullptr;
  bool fullscreen_at_start_ = true;
  std::weak_ptr<void> current_alive_;
};

}  // namespace cupid
