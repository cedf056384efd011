/*
 * Loads the clips once, then spreads plays over a pool of mixer channels. The constructor fills
 * clips_ and players_, and play() needs both. Living objects form a chain through outer_ with
 * g_splay_target at its head, which is how the static splay() finds one. The mixer must outlive
 * the object.
 */
#include "audio/sfx.h"

#include <algorithm>

#include "audio/decibels.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace cupid {

namespace {

// The Sfx that splay() reaches: the most recently made one still alive.
Sfx* g_splay_target = nullptr;

}  // namespace

std::string Sfx::default_dir() { return join_path(package_root(), "assets/sfx"); }

Sfx::Sfx(MixerBackend& mixer, std::string dir) : mixer_(mixer) {
  for (std::string_view name : CLIPS) {
    for (const char* ext : {".ogg", ".wav"}) {
      const std::string path = join_path(dir, std::string(name) + ext);
      if (!file_exists(path)) continue;
      const ClipId clip = mixer_.load_clip(path);
      if (clip != ClipId::none) clips_.emplace(name, clip);
      // The first existing file settles the name: .wav is not tried after an .ogg that fails to
      // load.
      break;
    }
  }
  const int channels = mixer_.open_channels(PLAYERS);
  // With 0 channels players_ stays empty and play() returns early.
  for (int channel = 0; channel < channels && channel < PLAYERS; ++channel) {
    mixer_.set_channel_volume_db(channel, VOLUME_DB);
    players_.push_back(channel);
  }
  outer_ = g_splay_target;
  g_splay_target = this;
}

Sfx::~Sfx() {
  // Unlink from the splay chain even when objects die out of order.
  for (Sfx** link = &g_splay_target; *link != nullptr; link = &(*link)->outer_) {
    // With A, B and C made in that order, destroying B points C's outer_ at A.
    if (*link == this) {
      *link = outer_;
      break;
    }
  }
  for (const auto& [name, clip] : clips_) mixer_.free_clip(clip);
}

void Sfx::play(std::string_view name) {
  const auto it = clips_.find(name);
  if (it == clips_.end() || players_.empty()) return;
  int chosen = players_.front();
  for (int channel : players_) {
    if (!mixer_.channel_playing(channel)) {
      chosen = channel;
      break;
    }
  }
  mixer_.play_on_channel(chosen, it->second);
}

void Sfx::set_level_db(double db) {
  if (db == level_db_) return;
  level_db_ = db;
  // A level of -120 would give -127 dB, which is held at SILENT_DB.
  for (int channel : players_) mixer_.set_channel_volume_db(channel, std::max(SILENT_DB, VOLUME_DB + db));
}

void Sfx::splay(std::string_view name) {
  if (g_splay_target != nullptr) g_splay_target->play(name);
}

}  // namespace cupid
