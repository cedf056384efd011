#pragma once
// The screen that closes a run: the ending's title and texts, the run's figures, what the
// player did, a verdict on each townsperson, faint hearts, and a way back to the start.
// The page scrolls, with a cue while more lies below; only 再当一次丘比特 itself leaves.
#include <memory>
#include <string>
#include <vector>

#include "core/daily_report.h"
#include "engine/key_choices.h"
#include "engine/screen.h"
#include "platform/signal.h"
#include "ui/scroll_more_cue.h"

namespace cupid {

class Game;
class ScreenShell;
class Tween;

class EndingScreen : public Screen {
 public:
  static constexpr const char* CLASS_NAME = "EndingScreen";
  static constexpr const char* LAYOUT = "scenes/EndingScreen.json";
  static constexpr const char* VERDICT_ROW = "scenes/ui_parts/verdict_row.json";
  static constexpr const char* DEFAULT_ENDING = "fail_ending";
  static constexpr int HEART_COUNT = 12;
  std::string_view class_name() const override { return CLASS_NAME; }

  // The run the screen reports on. The shell builds screens from layouts, so whoever asks it
  // for this screen hands the game over right after; the screen fills as soon as it has both
  // the game and the shell's data, in either order.
  void set_game(const Game* game);
  // Asks the shell for this screen and gives it the game: the usual way in.
  static EndingScreen* show(ScreenShell& shell, const Game& game, const std::string& ending_id);

  // {ending_id}: the ending reached ("fail_ending" when absent).
  void on_show(const Value& data) override;

  // The shown name of a townsperson's final state ("· 恋人"), empty when it has none.
  static std::string state_caption(const std::string& state);

  // The ending shown by the last fill, empty before.
  const std::string& ending_id() const { return ending_id_; }

 protected:
  void on_ready() override;
  // The arrow and page keys scroll the page, and so do Enter and Space, so that a confirm
  // left over from the skit never leaves unread. Tab chooses 再当一次丘比特 (bringing it into
  // view); Enter or Space then press it.
  void on_key(KeyEvent& event) override;

 private:
  void fill_screen();
  void scatter_hearts();
  void add_hearts(int round, bool spread);
  Vec2 scatter_area() const;
  void fill_texts(const EndingPayload& payload);
  void fill_figures(const EndingPayload& payload);
  void fill_lines(const EndingPayload& payload);
  void fill_verdicts(const EndingPayload& payload);
  void play_entrance();
  void start_entrance();
  void restart();

  const Game* game_ = nullptr;
  Value data_;
  bool shown_ = false;
  std::string ending_id_;
  std::vector<Widget*> hearts_;
  // Counts the scatterings asked for: hearts still to come belong to the latest only.
  int scatter_round_ = 0;
  std::vector<std::shared_ptr<Tween>> entrance_;
  // Counts the entrances asked for: only the latest starts.
  int entrance_round_ = 0;
  std::vector<Connection> links_;
  ScrollMoreCue more_cue_;
  KeyChoices keys_;
};

}  // namespace cupid
