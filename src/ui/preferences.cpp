/*
 * Holds the loaded settings and pushes each change to whatever it concerns. A setter updates
 * values_, applies the effect, then calls store(), which writes the file and emits changed.
 * attach() and report_to() can be called again to swap their targets. A failed write sets
 * unsaved_, which the run's save moment uses to try again.
 */
#include "ui/preferences.h"

#include <algorithm>

#include "audio/bgm.h"
#include "audio/decibels.h"
#include "audio/sfx.h"
#include "core/game.h"
#include "engine/app.h"
#include "ui/overlays/skit_overlay.h"

namespace cupid {

// values_ is loaded from path_, since the parameter has been moved from; path_ must therefore stay
// declared before values_.
Preferences::Preferences(std::string path) : path_(std::move(path)), values_(PlayerSettings::load(path_)) {
  SkitOverlay::set_type_speed(characters_per_second(values_.text_speed));
}

double Preferences::music_level_db(const PlayerSettings& s) {
  // Muting leaves the stored percentage alone, so unmuting brings the former level back.
  return s.muted ? SILENT_DB : percent_to_db(s.music_volume);
}

double Preferences::sound_level_db(const PlayerSettings& s) {
  return s.muted ? SILENT_DB : percent_to_db(s.sound_volume);
}

void Preferences::attach(App* app, Bgm* bgm, Sfx* sfx) {
  app_ = app;
  bgm_ = bgm;
  sfx_ = sfx;
  apply_audio();
  window_link_ = {};
  if (app_ == nullptr) return;
  // Where the window mode is not applied at start (a page, a phone), the setting shows the
  // window as it is rather than a mode it never took.
  if (App::is_mobile_or_web()) values_.fullscreen = app_->is_fullscreen();
  if (values_.window_width > 0) {
    app_->set_windowed_rect(values_.window_width, values_.window_height, values_.window_x, values_.window_y);
  }
  window_link_ = app_->fullscreen_changed.connect([this](bool fullscreen) {
    // set_fullscreen records the mode before it asks the app, so a signal that merely confirms it
    // ends here and is not stored twice.
    if (fullscreen == values_.fullscreen) return;
    values_.fullscreen = fullscreen;
    store();
  });
}

void Preferences::report_to(Game* game) {
  game_ = game;
  save_link_ = {};
  if (game_ == nullptr) return;
  save_link_ = game_->save_moment.connect([this] {
    // Calls write() and not store(): the values are unchanged, so listeners have nothing to hear.
    if (unsaved_) write();
  });
}

void Preferences::apply_audio() {
  if (bgm_ != nullptr) bgm_->set_level_db(music_level_db(values_));
  if (sfx_ != nullptr) sfx_->set_level_db(sound_level_db(values_));
}

void Preferences::set_music_volume(int percent) {
  values_.music_volume = std::clamp(percent, 0, PlayerSettings::MAX_VOLUME);
  apply_audio();
  store();
}

void Preferences::set_sound_volume(int percent) {
  values_.sound_volume = std::clamp(percent, 0, PlayerSettings::MAX_VOLUME);
  apply_audio();
  store();
}

void Preferences::set_muted(bool muted) {
  values_.muted = muted;
  apply_audio();
  store();
}

void Preferences::set_fullscreen(bool fullscreen) {
  values_.fullscreen = fullscreen;
  if (app_ != nullptr) app_->set_fullscreen(fullscreen);
  store();
}

void Preferences::set_text_speed(TextSpeed speed) {
  values_.text_speed = speed;
  SkitOverlay::set_type_speed(characters_per_second(speed));
  store();
}

void Preferences::remember_window(int width, int height, std::optional<int> x, std::optional<int> y) {
  if (width <= 0 || height <= 0) return;
  // A place needs both coordinates: x 40 without y is kept as no place at all.
  if (!x || !y) x = y = std::nullopt;
  if (width == values_.window_width && height == values_.window_height && x == values_.window_x && y == values_.window_y) {
    return;
  }
  values_.window_width = width;
  values_.window_height = height;
  values_.window_x = x;
  values_.window_y = y;
  store();
}

void Preferences::store() {
  write();
  changed.emit();
}

void Preferences::write() {
  int error = 0;
  const bool ok = values_.save(path_, &error);
  // The whole settings are saved each time, so one later success also covers the changes of
  // earlier failed writes.
  unsaved_ = !ok;
  if (game_ != nullptr) game_->_note_storage(ok, path_, error);
}

}  // namespace cupid
