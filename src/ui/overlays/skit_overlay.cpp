#include "ui/overlays/skit_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "audio/bgm.h"
#include "audio/sfx.h"
#include "core/game.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/panel.h"
#include "engine/scene_tree.h"
#include "engine/scroll_container.h"
#include "engine/tween.h"

namespace cupid {

namespace {
// Seconds of one breath of the "tap to continue" cue.
constexpr double CUE_PERIOD = 1.4;

// The height a row's text needs at the width it now has.
double text_height(const Label& label) {
  const double needed = label.minimum_size().y;
  return needed > 1 ? needed : label.size().y;
}
}  // namespace

std::unique_ptr<SkitOverlay> SkitOverlay::build(Game& game, std::string mode, std::string id) {
  std::unique_ptr<SkitOverlay> overlay = load_layout<SkitOverlay>(LAYOUT);
  if (!overlay) overlay = std::make_unique<SkitOverlay>();  // still plays through and closes
  overlay->game_ = &game;
  overlay->mode_ = std::move(mode);
  overlay->skit_id_ = std::move(id);
  return overlay;
}

std::unique_ptr<SkitOverlay> SkitOverlay::create(Game& game, const std::string& ending_id, Bgm* bgm) {
  std::unique_ptr<SkitOverlay> overlay = build(game, MODE_ENDING, ending_id);
  overlay->bgm_ = bgm;
  return overlay;
}

std::unique_ptr<SkitOverlay> SkitOverlay::create_opening(Game& game) {
  return build(game, MODE_OPENING, OPENING_SKIT_ID);
}

void SkitOverlay::on_ready() {
  // No OverlayBase::on_ready: the skit has no card to look up, only its layers.
  const bool opening = mode_ == MODE_OPENING;
  title_layer_ = find("TitleLayer");
  dialogue_layer_ = find("DialogueLayer");
  scroll_ = find<ScrollContainer>("Scroll");
  column_ = find("Lines");
  cue_ = find_node("TapCue");
  if (dialogue_layer_ != nullptr) dialogue_layer_->hide();
  if (cue_ != nullptr) cue_->hide();
  // Conditions are read now, as the run stands when the skit is shown.
  if (game_ != nullptr) {
    const GameConfig& config = game_->config();
    lines_ = SkitScript::lines(opening ? config.guide : config.skits, skit_id_, *game_);
  }
  if (Widget* city = find("CityBg")) city->set_visible(opening);
  bind_skip();
  set_processing(true);
  if (opening) {
    if (title_layer_ != nullptr) title_layer_->hide();
    start_opening();
  } else {
    start_title_card();
  }
}

void SkitOverlay::start_title_card() {
  if (bgm_ != nullptr) bgm_->play_track(skit_id_);
  char big[32];
  std::snprintf(big, sizeof big, TITLE_FORMAT, (game_ != nullptr ? game_->day : 0) + 1);
  if (auto* label = find<Label>("BigLabel")) label->set_text(big);
  if (auto* label = find<Label>("SubLabel")) {
    label->set_text(game_ != nullptr ? SkitScript::title_sub(game_->config().skits, skit_id_) : "");
  }
  Widget* title = title_layer_;
  if (title == nullptr) {
    title_timer_ = tree()->call_after(TITLE_FADE_IN + TITLE_DURATION, this, [this] { start_lines(); });
    return;
  }
  title->show();
  title->set_opacity(0);
  title_timer_ = create_tween();
  title_timer_->opacity(*title, 1, TITLE_FADE_IN).interval(TITLE_DURATION).callback([this] { start_lines(); });
}

void SkitOverlay::start_opening() {
  phase_ = Phase::title;
  if (auto* dim = find<Panel>("Dim")) {
    if (dim->style().kind == BoxStyle::Kind::flat) {
      BoxStyle veil = dim->style();
      veil.background = OPENING_DIM;
      dim->set_style(veil);
    }
  }
  set_opacity(0);
  opening_fade_ = create_tween();
  opening_fade_->opacity(*this, 1, OPENING_FADE_IN).callback([this] { send_intro_done(); });
  Sfx::splay("heartbeat");
  for (int beat = 1; beat < HEART_BEATS; ++beat) {
    tree()->call_after(beat * HEART_INTERVAL, this, [] { Sfx::splay("heartbeat"); });
  }
  title_timer_ = tree()->call_after(OPENING_DIALOGUE_DELAY, this, [this] { start_lines(); });
}

void SkitOverlay::start_lines() {
  if (phase_ != Phase::title) return;
  phase_ = Phase::dialogue;
  if (title_timer_) title_timer_->kill();
  if (opening_fade_ && opening_fade_->is_running()) {
    opening_fade_->kill();
    set_opacity(1);
  }
  const auto alive = lifetime();
  send_intro_done();
  if (alive.expired()) return;
  Widget* title = title_layer_;
  if (mode_ == MODE_OPENING || title == nullptr || !title->visible()) {
    show_dialogue();
    return;
  }
  // Taps while the card fades out would play lines behind it: hold them like a measurement.
  pacing_ = true;
  create_tween()->opacity(*title, 0, TITLE_FADE_OUT).callback([this, title] {
    title->hide();
    pacing_ = false;
    show_dialogue();
  });
}

void SkitOverlay::show_dialogue() {
  if (dialogue_layer_ != nullptr) dialogue_layer_->show();
  next_line();
}

void SkitOverlay::bind_skip() {
  skippable_ = game_ != nullptr && game_->has_seen_skit(skit_id_);
  skip_button_ = find_node("SkipBtn") ? find<Button>("SkipBtn") : nullptr;
  skip_confirm_ = find_node("SkipConfirm");
  auto* yes = find_node("SkipYesBtn") ? find<Button>("SkipYesBtn") : nullptr;
  auto* no = find_node("SkipNoBtn") ? find<Button>("SkipNoBtn") : nullptr;
  if (skip_button_ != nullptr) {
    skip_button_->set_visible(skippable_);
    links_.push_back(skip_button_->pressed.connect([this] { request_skip(); }));
  }
  if (skip_confirm_ != nullptr) skip_confirm_->hide();
  if (yes != nullptr) links_.push_back(yes->pressed.connect([this] { skip(); }));
  if (no != nullptr) links_.push_back(no->pressed.connect([this] { ask_to_skip(false); }));
  confirm_keys_.set({yes, no}, 0);
}

bool SkitOverlay::asking_to_skip() const { return skip_confirm_ != nullptr && skip_confirm_->visible(); }

void SkitOverlay::request_skip() {
  if (!skippable_ || phase_ == Phase::fading) return;
  // Without its question in the layout the skit skips rather than strand the player.
  if (game_->skip_confirmed || skip_confirm_ == nullptr) {
    skip();
  } else {
    ask_to_skip(true);
  }
}

void SkitOverlay::ask_to_skip(bool ask) {
  if (skip_confirm_ != nullptr) skip_confirm_->set_visible(ask);
  if (skip_button_ != nullptr) skip_button_->set_visible(!ask && skippable_ && phase_ != Phase::fading);
  if (!ask) confirm_keys_.clear();
  set_processing(true);  // the tap cue waits while the question is up
}

void SkitOverlay::skip() {
  if (!skippable_ || phase_ == Phase::fading) return;
  // Answered once, never asked again.
  if (asking_to_skip()) game_->mark_skip_confirmed();
  const auto alive = lifetime();
  send_intro_done();
  if (alive.expired()) return;
  finish();
}

void SkitOverlay::tap() {
  set_processing(true);
  // A tap beside the question means: keep watching.
  if (asking_to_skip()) {
    ask_to_skip(false);
    return;
  }
  if (phase_ == Phase::title) {
    start_lines();
    return;
  }
  if (phase_ == Phase::fading || pacing_) return;
  if (is_typing()) {
    finish_typing();
  } else {
    next_line();
  }
}

void SkitOverlay::on_pointer(PointerEvent& event) {
  OverlayBase::on_pointer(event);
  // A touch arrives as the left button, so a desktop left press is a tap as well.
  if (event.is_press(BUTTON_LEFT)) tap();
}

void SkitOverlay::on_key(KeyEvent& event) {
  event.accept();
  if (asking_to_skip()) {
    if (event.key == Key::escape) {
      if (!event.repeat) ask_to_skip(false);
    } else {
      confirm_keys_.handle(event);
    }
    return;
  }
  if (event.key == Key::escape && !event.repeat) request_skip();
  if (event.is_confirm() && !event.repeat) tap();
}

namespace {
double g_type_speed = SkitOverlay::TYPE_SPEED;
}  // namespace

void SkitOverlay::set_type_speed(double characters_per_second) {
  if (characters_per_second > 0) g_type_speed = characters_per_second;
}

double SkitOverlay::type_speed() { return g_type_speed; }

void SkitOverlay::next_line() {
  if (phase_ == Phase::fading) return;  // skipped while the title card faded out
  Widget* column = column_;
  if (next_ >= lines_.size() || column == nullptr || tree() == nullptr) {
    finish();
    return;
  }
  for (const auto& row : column->children()) row->set_opacity(OLD_ROW_OPACITY);
  SkitRow row = SkitRow::build(lines_[next_++]);
  Widget* row_widget = row.widget.get();
  Label* label = row.text;
  const double width = row.text_width;
  row_widget->set_opacity(0);
  // Nothing of the text is painted while the row is measured unseen: typing starts from none.
  label->set_visible_characters(0);
  column->add_child(std::move(row.widget));
  pacing_ = true;
  label->set_custom_minimum_size({width, 0});
  const std::weak_ptr<void> alive = label->lifetime();
  measure_text(alive, label, width, MEASURE_FRAMES, [this, alive, label, row_widget, width](double height) {
    if (phase_ == Phase::fading) return;  // skipped meanwhile: the row stays unseen
    if (alive.expired()) {
      pacing_ = false;
      set_processing(true);  // waits for a tap: the cue shows
      return;
    }
    // Locked before the first character shows, so the bubble never grows while typing.
    if (height > 1) label->set_custom_minimum_size({width, height});
    row_widget->set_opacity(1);
    pacing_ = false;
    begin_typing(label);
  });
}

void SkitOverlay::measure_text(std::weak_ptr<void> alive, Label* label, double width, int frames_left,
                               std::function<void(double)> done) {
  if (tree() == nullptr) return;
  tree()->call_next_frame(this, [this, alive, label, width, frames_left, done] {
    // Taken off the screen but not yet destroyed: the skit is over, stop without a trace.
    if (tree() == nullptr) return;
    if (alive.expired()) {
      done(0);
      return;
    }
    if (std::abs(label->size().x - width) <= 2) {
      done(text_height(*label));
      return;
    }
    if (frames_left > 1) {
      measure_text(alive, label, width, frames_left - 1, done);
      return;
    }
    label->set_size({width, label->size().y});
    if (tree() == nullptr) return;
    tree()->call_next_frame(this, [this, alive, label, done] {
      if (tree() != nullptr) done(alive.expired() ? 0 : text_height(*label));
    });
  });
}

void SkitOverlay::begin_typing(Label* label) {
  typing_ = label;
  typing_alive_ = label->lifetime();
  typed_ = 0;
  set_processing(true);
  label->set_visible_characters(0);
  Sfx::splay("click");
  scroll_to_bottom();
}

void SkitOverlay::process(double dt) {
  if (typing_ != nullptr) {
    if (typing_alive_.expired()) {
      typing_ = nullptr;
    } else {
      const int total = typing_->character_count();
      typed_ = std::isfinite(g_type_speed) ? typed_ + dt * g_type_speed : total;
      const int shown = typed_ >= total ? total : static_cast<int>(std::floor(typed_));
      typing_->set_visible_characters(shown);
      if (shown >= total) finish_typing();
    }
  }
  // Nothing types and the cue has settled: the skit rests until the next tap.
  if (update_cue(dt) && typing_ == nullptr) set_processing(false);
}

void SkitOverlay::finish_typing() {
  if (typing_ != nullptr && !typing_alive_.expired()) typing_->set_visible_characters(-1);
  typing_ = nullptr;
  set_processing(true);
  scroll_to_bottom();
}

void SkitOverlay::scroll_to_bottom() {
  if (tree() == nullptr) return;
  // Two frames on, the new row has been laid out at its final height.
  tree()->call_next_frame(this, [this] {
    if (tree() == nullptr) return;
    tree()->call_next_frame(this, [this] {
      if (tree() == nullptr) return;
      // The scrolled content is the column with its margins around it.
      Widget* content = scroll_ != nullptr ? scroll_->child(0) : nullptr;
      if (content != nullptr) scroll_->set_scroll_vertical(content->size().y);
    });
  });
}

void SkitOverlay::finish() {
  if (phase_ == Phase::fading) return;
  phase_ = Phase::fading;
  typing_ = nullptr;
  pacing_ = false;
  ask_to_skip(false);
  // Played through or skipped, it counts as seen for the runs to come.
  if (game_ != nullptr) game_->mark_skit_seen(skit_id_);
  const auto alive = lifetime();
  about_to_close.emit();
  if (alive.expired()) return;
  if (opening_fade_) opening_fade_->kill();
  create_tween()->opacity(*this, 0, FADE_DURATION).callback([this] { dismiss(); });
}

void SkitOverlay::send_intro_done() {
  if (intro_sent_) return;
  intro_sent_ = true;
  intro_done.emit();
}

bool SkitOverlay::update_cue(double dt) {
  Widget* cue = cue_;
  if (cue == nullptr) return true;
  const bool waiting = phase_ == Phase::dialogue && !pacing_ && !is_typing() && !asking_to_skip() &&
                       dialogue_layer_ != nullptr && dialogue_layer_->visible();
  if (!waiting) {
    cue_clock_ = 0;
    cue->set_visible(false);
    return true;
  }
  cue_clock_ = std::min(cue_clock_ + dt, CUE_BREATHS * CUE_PERIOD);
  cue->set_visible(true);
  // A few slow breaths, so the cue is noticed without nagging, then it stays lit.
  const bool settled = cue_clock_ >= CUE_BREATHS * CUE_PERIOD;
  cue->set_opacity(settled ? 1.0 : 0.55 + 0.45 * std::cos(2 * M_PI * cue_clock_ / CUE_PERIOD));
  return settled;
}

}  // namespace cupid
