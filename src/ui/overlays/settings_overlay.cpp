/*
 * Fills the layout's rows with buttons made in code and keeps them in step with the preferences. A
 * press calls a setter on the preferences and then refresh(), which reads the values back and
 * repaints the controls, so the panel holds no copy of a setting. The preferences' own change
 * signal leads to the same refresh(). Buttons are recorded under string ids, and refresh() decides
 * by id which of them to mark or disable, so an id must match in both places.
 */
#include "ui/overlays/settings_overlay.h"

#include "engine/button.h"
#include "engine/label.h"
#include "engine/scroll_container.h"
#include "ui/preferences.h"
#include "ui/ui_theme.h"

namespace cupid {

namespace {

constexpr double CONTROL_FONT_SIZE = 24;
constexpr double STEP_BUTTON_W = 64;
constexpr double CHOICE_BUTTON_W = 104;
constexpr double VALUE_W = 96;
constexpr double CONTROL_H = 56;
constexpr Color IDLE = Color{1, 1, 1, 1};
constexpr Color CHOSEN = UiTheme::PINK;

struct SpeedChoice {
  TextSpeed speed;
  const char* id;
  const char* caption;
};
constexpr SpeedChoice SPEEDS[] = {{TextSpeed::slow, "speed-slow", "慢"},
                                  {TextSpeed::normal, "speed-normal", "正常"},
                                  {TextSpeed::fast, "speed-fast", "快"},
                                  {TextSpeed::instant, "speed-instant", "立即"}};

// Hover and pressed shades derive from the same base colour, so a chosen option stays recognisable
// while the pointer is on it.
void paint_choice(Button& b, bool chosen) {
  const Color base = chosen ? CHOSEN : IDLE;
  b.set_style(ButtonState::normal, UiTheme::stylebox(base, UiTheme::BUTTON_RADIUS));
  b.set_style(ButtonState::hover, UiTheme::stylebox(base.lightened(UiTheme::HOVER_LIGHTEN), UiTheme::BUTTON_RADIUS));
  b.set_style(ButtonState::pressed, UiTheme::stylebox(base.darkened(UiTheme::PRESSED_DARKEN), UiTheme::BUTTON_RADIUS));
}

std::string percent_text(int percent) { return std::to_string(percent) + "%"; }

}  // namespace

std::unique_ptr<SettingsOverlay> SettingsOverlay::create(Preferences& preferences) {
  std::unique_ptr<SettingsOverlay> overlay = load_layout<SettingsOverlay>(LAYOUT);
  if (!overlay) overlay = std::make_unique<SettingsOverlay>();  // still modal and closable by Esc
  overlay->preferences_ = &preferences;
  // Must follow the assignment of preferences_: build() copies that pointer into the button
  // handlers.
  overlay->build();
  return overlay;
}

Button& SettingsOverlay::add_button(Widget& row, std::string id, std::string caption, double width) {
  auto& b = static_cast<Button&>(row.add_child(UiTheme::button(std::move(caption), IDLE, UiTheme::TEXT, CONTROL_FONT_SIZE)));
  b.set_custom_minimum_size({width, CONTROL_H});
  // The row owns the button; controls_ only points to it, in the order of creation, which is also
  // the order the keys step through.
  controls_.push_back({std::move(id), &b});
  return b;
}

Label& SettingsOverlay::add_value(Widget& row) {
  auto& l = static_cast<Label&>(row.add_child(UiTheme::label("", CONTROL_FONT_SIZE, UiTheme::TEXT, UiTheme::BOLD)));
  l.set_custom_minimum_size({VALUE_W, CONTROL_H});
  return l;
}

void SettingsOverlay::build() {
  Preferences* p = preferences_;
  auto* music = find_node("MusicControls") ? find<Widget>("MusicControls") : nullptr;
  auto* sound = find_node("SoundControls") ? find<Widget>("SoundControls") : nullptr;
  auto* mute = find_node("MuteControls") ? find<Widget>("MuteControls") : nullptr;
  auto* window = find_node("WindowControls") ? find<Widget>("WindowControls") : nullptr;
  auto* speed = find_node("SpeedControls") ? find<Widget>("SpeedControls") : nullptr;
  // Checked before anything is added, so the rows are filled together or not at all. If one is
  // missing, control() finds nothing and volume_text() returns an empty string.
  if (!music || !sound || !mute || !window || !speed) {
    find<Widget>("MusicControls");  // reports what the layout lacks
    return;
  }
  auto connect = [this](Button& b, std::function<void()> fn) { links_.push_back(b.pressed.connect(std::move(fn))); };
  // The volume is read when the button is pressed, not when it is built, so a change made
  // elsewhere counts: at 80 this asks for 70.
  connect(add_button(*music, "music-", "－", STEP_BUTTON_W),
          [this, p] { p->set_music_volume(p->values().music_volume - VOLUME_STEP), refresh(); });
  music_value_ = &add_value(*music);
  connect(add_button(*music, "music+", "＋", STEP_BUTTON_W),
          [this, p] { p->set_music_volume(p->values().music_volume + VOLUME_STEP), refresh(); });
  connect(add_button(*sound, "sound-", "－", STEP_BUTTON_W),
          [this, p] { p->set_sound_volume(p->values().sound_volume - VOLUME_STEP), refresh(); });
  sound_value_ = &add_value(*sound);
  connect(add_button(*sound, "sound+", "＋", STEP_BUTTON_W),
          [this, p] { p->set_sound_volume(p->values().sound_volume + VOLUME_STEP), refresh(); });
  connect(add_button(*mute, "mute-off", "关", CHOICE_BUTTON_W), [this, p] { p->set_muted(false), refresh(); });
  connect(add_button(*mute, "mute-on", "开", CHOICE_BUTTON_W), [this, p] { p->set_muted(true), refresh(); });
  connect(add_button(*window, "fullscreen", "全屏", CHOICE_BUTTON_W), [this, p] { p->set_fullscreen(true), refresh(); });
  connect(add_button(*window, "window", "窗口", CHOICE_BUTTON_W), [this, p] { p->set_fullscreen(false), refresh(); });
  for (const SpeedChoice& c : SPEEDS) {
    const TextSpeed s = c.speed;
    connect(add_button(*speed, c.id, c.caption, CHOICE_BUTTON_W), [this, p, s] { p->set_text_speed(s), refresh(); });
  }
  // F11 may change the window mode while the panel is up.
  links_.push_back(p->changed.connect([this] { refresh(); }));

  auto* done = find_node("DoneBtn") ? find<Button>("DoneBtn") : nullptr;
  if (done) links_.push_back(done->pressed.connect([this] { dismiss(); }));
  std::vector<BaseButton*> keys;
  for (const Control& c : controls_) keys.push_back(c.button);
  keys.push_back(done);
  // Enter at first closes, as 完成 is the panel's own button; the keys step to the rest.
  set_key_buttons(keys, int(keys.size()) - 1, done);
  refresh();
}

Button* SettingsOverlay::control(const std::string& id) const {
  for (const Control& c : controls_) {
    if (c.id == id) return c.button;
  }
  return nullptr;
}

// Reads the label rather than the preferences, so it tells what the row shows as of the last
// refresh().
std::string SettingsOverlay::volume_text(bool music) const {
  const Label* l = music ? music_value_ : sound_value_;
  return l != nullptr ? l->text() : "";
}

void SettingsOverlay::refresh() {
  if (preferences_ == nullptr) return;
  const PlayerSettings& s = preferences_->values();
  if (music_value_ != nullptr) music_value_->set_text(percent_text(s.music_volume));
  if (sound_value_ != nullptr) sound_value_->set_text(percent_text(s.sound_volume));
  // Volume buttons match none of the ids below and keep the idle look. In the mute and window
  // pairs exactly one button is chosen, since the two test opposite values of one flag.
  for (const Control& c : controls_) {
    bool chosen = false;
    if (c.id == "mute-on") chosen = s.muted;
    if (c.id == "mute-off") chosen = !s.muted;
    if (c.id == "fullscreen") chosen = s.fullscreen;
    if (c.id == "window") chosen = !s.fullscreen;
    for (const SpeedChoice& sp : SPEEDS) {
      if (c.id == sp.id) chosen = s.text_speed == sp.speed;
    }
    paint_choice(*c.button, chosen);
  }
  // At either end of the range the button that would go further is disabled: at 0 the minus, at
  // MAX_VOLUME the plus. Moving away from the end enables it again at the next refresh().
  if (Button* b = control("music-")) b->set_disabled(s.music_volume <= 0);
  if (Button* b = control("music+")) b->set_disabled(s.music_volume >= PlayerSettings::MAX_VOLUME);
  if (Button* b = control("sound-")) b->set_disabled(s.sound_volume <= 0);
  if (Button* b = control("sound+")) b->set_disabled(s.sound_volume >= PlayerSettings::MAX_VOLUME);
}

void SettingsOverlay::on_ready() {
  OverlayBase::on_ready();
  rows_scroll_ = find_node("RowsScroll") ? find<ScrollContainer>("RowsScroll") : nullptr;
  keep_card_centered();
}

// The scroll area is fitted first, so that the base class arranges the panel with the height
// already settled. Until on_ready() has found the scroll area, or if the layout has none, only the
// base layout runs.
void SettingsOverlay::layout_children() {
  // The rows take their height while the canvas has room; on a small one they scroll.
  if (rows_scroll_ != nullptr) fit_scroll_to_content(*rows_scroll_);
  OverlayBase::layout_children();
}

}  // namespace cupid
