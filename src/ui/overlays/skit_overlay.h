#pragma once
// A short dialogue scene played as typed lines over the screen. The opening mode fades in over
// the city with three heartbeats; the ending mode switches to the ending's music and shows a
// title card first. Each tap completes the typing line or plays the next; earlier lines stay
// above, dimmed. When the lines run out one more tap fades the skit out and closes it. A skit
// the player saw in an earlier run can be skipped (跳过 or Esc); the very first skip asks.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/key_choices.h"
#include "ui/overlays/overlay_base.h"
#include "ui/overlays/skit_row.h"
#include "ui/overlays/skit_script.h"

namespace cupid {

class Bgm;
class Button;
class Game;
class Label;
class ScrollContainer;
class Tween;

class SkitOverlay : public OverlayBase {
 public:
  static constexpr const char* CLASS_NAME = "SkitOverlay";
  static constexpr const char* LAYOUT = "scenes/overlays/skit_overlay.json";
  std::string_view class_name() const override { return CLASS_NAME; }

  static constexpr double TYPE_SPEED = 40.0;  // characters per second, unless the player chose
  // The typing speed of every skit from now on, in characters per second (infinite: whole
  // lines at once); the player's text-speed setting.
  static void set_type_speed(double characters_per_second);
  static double type_speed();
  static constexpr double TITLE_FADE_IN = 0.4;
  static constexpr double TITLE_DURATION = 1.5;
  static constexpr double TITLE_FADE_OUT = 0.35;
  static constexpr double FADE_DURATION = 1.0;
  static constexpr const char* NAME_YOU = SkitRow::NAME_YOU;
  static constexpr const char* NAME_NARRATOR = SkitRow::NAME_NARRATOR;
  static constexpr double TALK_TEXT_W = SkitRow::TALK_TEXT_W;
  static constexpr double NARRATOR_TEXT_W = SkitRow::NARRATOR_TEXT_W;
  static constexpr const char* OPENING_SKIT_ID = "opening";
  static constexpr int HEART_BEATS = 3;
  static constexpr double HEART_INTERVAL = 0.45;
  static constexpr double OPENING_FADE_IN = 0.5;
  static constexpr double OPENING_DIALOGUE_DELAY = 1.0;
  static constexpr Color OPENING_DIM{0.08, 0.06, 0.09, 0.8};
  static constexpr const char* MODE_ENDING = "ending";
  static constexpr const char* MODE_OPENING = "opening";
  // Earlier rows fade to this once a newer line starts.
  static constexpr double OLD_ROW_OPACITY = 0.6;
  // Frames a new row may take to reach its fixed text width before it is forced.
  static constexpr int MEASURE_FRAMES = 12;
  static constexpr const char* TITLE_FORMAT = "Day %d";
  // Breaths of the tap cue before it stays lit, so a waiting skit comes to rest.
  static constexpr int CUE_BREATHS = 3;

  enum class Phase { title, dialogue, fading };

  // The skit of an ending, with its title card; `bgm` (may be null) switches to its track.
  // The game outlives the overlay: conditions, the day and whether the skit was seen are read
  // when it is shown; the skit is marked seen when it closes.
  static std::unique_ptr<SkitOverlay> create(Game& game, const std::string& ending_id, Bgm* bgm = nullptr);
  // The opening scene.
  static std::unique_ptr<SkitOverlay> create_opening(Game& game);

  // Sent once: in the opening when its fade-in is done or the lines start, whichever is first;
  // in an ending when the lines start. The start screen hides itself then.
  Signal<> intro_done;
  // Sent once, as the final fade-out begins (the setup screen goes in beneath the opening).
  Signal<> about_to_close;
  // `closed` follows once the fade-out is over; after an ending's skit the ending screen opens.

  // A tap: skips the title wait, completes the typing line, or plays the next line.
  void tap();
  // 跳过 or Esc: a skit seen before fades out at once, or first asks whether to, the first
  // time the player ever skips. A skit not seen before plays on.
  void request_skip();

  // Seen in an earlier run, so 跳过 shows.
  bool skippable() const { return skippable_; }
  // The one-line question before the first skip is up.
  bool asking_to_skip() const;

  const std::string& mode() const { return mode_; }
  const std::string& skit_id() const { return skit_id_; }
  Phase phase() const { return phase_; }
  const std::vector<SkitLine>& lines() const { return lines_; }
  // Index of the next line to play.
  size_t next_line_index() const { return next_; }
  bool is_typing() const { return typing_ != nullptr; }
  // A new row is being measured; taps are ignored meanwhile.
  bool is_pacing() const { return pacing_; }

 protected:
  void on_ready() override;
  void on_pointer(PointerEvent& event) override;
  // Enter and Space tap; Esc skips a skit seen before. While the question is up, Enter and
  // Space answer it and Esc keeps watching.
  void on_key(KeyEvent& event) override;
  void process(double dt) override;

 private:
  static std::unique_ptr<SkitOverlay> build(Game& game, std::string mode, std::string id);
  void bind_skip();
  void ask_to_skip(bool ask);
  void skip();

  void start_opening();
  void start_title_card();
  void start_lines();
  void show_dialogue();
  void next_line();
  // Waits for the row's text to reach its fixed width, then calls done with its height
  // (0 when the label went away).
  void measure_text(std::weak_ptr<void> label_alive, Label* label, double width, int frames_left,
                    std::function<void(double)> done);
  void begin_typing(Label* label);
  void finish_typing();
  void scroll_to_bottom();
  void finish();
  void send_intro_done();
  // Shows, breathes or hides the tap cue; true once it has nothing more to animate.
  bool update_cue(double dt);

  Game* game_ = nullptr;
  // The layout's parts, found once when shown (children of this overlay, so they live as long).
  Widget* title_layer_ = nullptr;
  Widget* dialogue_layer_ = nullptr;
  ScrollContainer* scroll_ = nullptr;
  Widget* column_ = nullptr;
  Widget* cue_ = nullptr;
  Button* skip_button_ = nullptr;
  Widget* skip_confirm_ = nullptr;
  KeyChoices confirm_keys_;
  std::vector<Connection> links_;
  bool skippable_ = false;
  Bgm* bgm_ = nullptr;
  std::string mode_;
  std::string skit_id_;
  std::vector<SkitLine> lines_;
  size_t next_ = 0;
  Label* typing_ = nullptr;
  std::weak_ptr<void> typing_alive_;
  double typed_ = 0;
  bool pacing_ = false;
  Phase phase_ = Phase::title;
  std::shared_ptr<Tween> title_timer_;
  std::shared_ptr<Tween> opening_fade_;
  bool intro_sent_ = false;
  double cue_clock_ = 0;
};

}  // namespace cupid
