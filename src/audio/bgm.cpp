/*
 * Turns a track name into a loaded, cross-faded stream. play_track() finds and loads the file,
 * then either starts it at once or parks it in next_ while the old track fades out; update() moves
 * the volume and makes the swap. The mixer must outlive this object, since the destructor frees
 * through it.
 */
#include "audio/bgm.h"

#include <algorithm>
#include <utility>

#include "audio/decibels.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace cupid {

std::string Bgm::default_dir() { return join_path(package_root(), "assets/bgm"); }

Bgm::Bgm(MixerBackend& mixer, std::string dir) : mixer_(mixer), dir_(std::move(dir)) {}

Bgm::~Bgm() {
  if (next_ != MusicId::none) mixer_.free_music(next_);
  if (playing_ != MusicId::none) mixer_.free_music(playing_);
}

std::string Bgm::find_track_file(std::string_view name) const {
  for (std::string_view ext : EXTS) {
    std::string path = join_path(dir_, std::string(name) + std::string(ext));
    if (file_exists(path)) return path;
  }
  return {};
}

void Bgm::play_track(std::string_view name) {
  if (name.empty()) return;
  // Stored before the checks that can fail, so play_requested_track() can retry a name whose file
  // was missing.
  requested_ = std::string(name);
  if (name == current_) return;
  // Names come from content; keep them inside the music folder.
  if (name.find('/') != std::string_view::npos || name.starts_with('.')) return;
  const std::string path = find_track_file(name);
  if (path.empty()) return;
  const MusicId music = mixer_.load_music(path);
  if (music == MusicId::none) return;

  current_ = std::string(name);
  // A track still waiting for an earlier fade-out is replaced by this one.
  if (next_ != MusicId::none) mixer_.free_music(std::exchange(next_, MusicId::none));
  if (mixer_.music_playing()) {
    next_ = music;
    begin_fade(Phase::fading_out);
  } else {
    start_track(music);
  }
}

void Bgm::play_requested_track() {
  // The copy keeps the argument's view from pointing into requested_, which play_track()
  // overwrites.
  if (requested_ != current_) play_track(std::string(requested_));
}

void Bgm::start_track(MusicId music) {
  // The volume drops first so the new track does not start loud; the old stream is freed only
  // after the player has left it.
  set_volume(FADED_DB);
  mixer_.play_music_looped(music);
  if (playing_ != MusicId::none) mixer_.free_music(playing_);
  playing_ = music;
  begin_fade(Phase::fading_in);
}

void Bgm::begin_fade(Phase phase) {
  phase_ = phase;
  // Starting from the present volume avoids a jump when one fade interrupts another.
  fade_from_db_ = volume_db_;
  fade_elapsed_ = 0.0;
  fade_started.emit();
}

void Bgm::set_volume(double db) {
  volume_db_ = db;
  mixer_.set_music_volume_db(std::max(SILENT_DB, db + level_db_));
}

void Bgm::set_level_db(double db) {
  if (db == level_db_) return;
  level_db_ = db;
  set_volume(volume_db_);  // heard at once, also in the middle of a fade
}

void Bgm::update(double dt) {
  if (phase_ == Phase::steady || !(dt > 0.0)) return;
  fade_elapsed_ += dt;
  const bool out = phase_ == Phase::fading_out;
  const double length = out ? FADE_OUT : FADE_IN;
  const double target = out ? FADED_DB : VOLUME_DB;
  const double t = std::min(1.0, fade_elapsed_ / length);
  set_volume(fade_from_db_ + (target - fade_from_db_) * t);
  if (fade_elapsed_ < length) return;

  // A dt of 1.0 s on a fresh fade-out leaves 0.2 s, which carries the fade-in to -50 + 45 * 0.2 /
  // 1.2 = -42.5 dB.
  const double left_over = fade_elapsed_ - length;
  if (out) {
    start_track(std::exchange(next_, MusicId::none));
    update(left_over);
  } else {
    phase_ = Phase::steady;
  }
}

}  // namespace cupid
