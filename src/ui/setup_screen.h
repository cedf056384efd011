#pragma once
// Choosing the intern's gender and look before a new run, with a rotating tip; confirming
// starts the run and goes to the game screen.
#include <string>
#include <vector>

#include "engine/key_choices.h"
#include "engine/screen.h"
#include "platform/signal.h"
#include "ui/app_context.h"

namespace cupid {

class Button;

class SetupScreen : public Screen {
 public:
  static constexpr const char* CLASS_NAME = "SetupScreen";
  static constexpr const char* LAYOUT = "scenes/SetupScreen.json";
  static constexpr const char* TIPS[2] = {
      "除了身为爱情守护者，你也可以亲自下场成为关系中的一员。但记得及时抽身。",
      "考核期间限时供应人间身份、形象，到期后回收。",
  };
  static constexpr double GENDER_RADIUS = 22;
  static constexpr Color GENDER_IDLE{0xDC / 255.0, 0xE0 / 255.0, 0xE8 / 255.0, 1};
  static constexpr Color GENDER_FEMALE{0xEB / 255.0, 0xB7 / 255.0, 0xC8 / 255.0, 1};
  static constexpr Color GENDER_MALE{0xAB / 255.0, 0xC7 / 255.0, 0xF9 / 255.0, 1};
  static constexpr double GENDER_HOVER = 0.1;
  static constexpr double GENDER_PRESS = 0.05;
  std::string_view class_name() const override { return CLASS_NAME; }

  void set_context(AppContext* context);

  void choose_gender(const std::string& gender);
  void step_look(int delta);
  void next_tip();
  // The tip stays as it is while `cover` (the opening fading out over this screen) is in the
  // tree, and turns a whole period after it left: the first tip gets its full time in view,
  // and nothing changes unseen beneath the skit.
  void hold_tips_while(Widget& cover);
  void confirm();

  const std::string& gender() const { return gender_; }
  int look_index() const { return look_index_; }
  int tip_index() const { return tip_index_; }

 protected:
  void on_ready() override;
  // Left and Right step the look, Tab chooses a button, Enter presses it (at first: confirm).
  void on_key(KeyEvent& event) override;

 private:
  void refresh();
  int look_count() const;
  void style_gender_button(Button& button, const Color& base);

  AppContext* context_ = nullptr;
  std::string gender_ = "女";
  int look_index_ = 0;
  int tip_index_ = 0;
  std::vector<Connection> links_;
  KeyChoices keys_;
};

}  // namespace cupid
