#pragma once
// The title: a tap on the free background starts a new run through the opening skit; three
// buttons continue a saved run, open the ending collection and the about panel.
#include <vector>

#include "engine/key_choices.h"
#include "engine/screen.h"
#include "platform/signal.h"
#include "ui/app_context.h"

namespace cupid {

class Button;

class StartScreen : public Screen {
 public:
  static constexpr const char* CLASS_NAME = "StartScreen";
  static constexpr const char* LAYOUT = "scenes/StartScreen.json";
  // A held button is tinted with this until released.
  static constexpr Color PRESSED_TINT{0.72, 0.72, 0.78, 1.0};
  std::string_view class_name() const override { return CLASS_NAME; }

  // Hands the screen the run; the first-launch panel and a new ending's collection open then.
  void set_context(AppContext* context);

  // The free-background press: a new run begins with the opening skit; over a saved run only
  // once the player said so (keeping it, by 继续游戏, is the default answer).
  void ask_before_new_run();
  // A new run with the opening skit, asking nothing.
  void start_new_run();
  void on_continue();
  void on_collection();
  void on_about();
  // The settings panel over the title (nothing without the player's settings).
  void on_settings();
  // Ends the program (the button is hidden where nothing quits).
  void on_quit();

 protected:
  void on_ready() override;
  void on_pointer(PointerEvent& event) override;
  // Tab and the arrows choose a button, Enter presses it; Enter with none chosen starts a
  // run, as a tap on the background does. Overlays take keys before the screen hears them.
  void on_key(KeyEvent& event) override;

 private:
  void open_start_overlays();
  // The notice of a failed write of the player's files, when one waits.
  void show_storage_notice();
  // Loads the save and shows the game (a damaged save leads to setup).
  void continue_saved_run();
  void show_setup_once();
  void tint_while_held(Button& button);

  AppContext* context_ = nullptr;
  bool ready_ = false;
  bool opened_start_overlays_ = false;
  bool setup_shown_ = false;
  std::vector<Connection> links_;
  KeyChoices keys_;
};

}  // namespace cupid
