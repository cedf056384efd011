// cupid-synth: renders the game's clips and music into assets/sfx and assets/bgm.
//   cupid-synth [--out DIR] [--only NAME]
// DIR defaults to the packaged assets folder. The output depends only on this program.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "clips.h"
#include "loudness.h"
#include "ogg_writer.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "tracks.h"

namespace {

using namespace synth;

// Clips are levelled by their loudest 50 ms so they sit together; music sits well below.
constexpr double CLIP_WINDOW_DB = -12.0;
constexpr double CLIP_PEAK_CAP_DB = -2.0;
constexpr double TRACK_RMS_DB = -25.0;
constexpr double TRACK_PEAK_CAP_DB = -3.0;
constexpr float CLIP_QUALITY = 0.5f;
constexpr float TRACK_QUALITY = 0.1f;

uint32_t serial_for(std::string_view name) { return static_cast<uint32_t>(std::hash<std::string_view>{}(name)); }

void report(const std::string& path, const std::vector<const Mono*>& channels) {
  std::printf("%-28s %6.2f s  peak %6.2f dBFS  rms %6.2f dBFS  loudest 50ms %6.2f dBFS\n",
              path.c_str(), seconds_of(channels[0]->size()), peak_db(channels), rms_db(channels),
              loudest_window_db(channels));
}

bool render_clip(const ClipRecipe& recipe, const std::string& dir) {
  Mono sound = recipe.render();
  level_to_window({&sound}, CLIP_WINDOW_DB, CLIP_PEAK_CAP_DB);
  const std::string path = cupid::join_path(dir, std::string(recipe.name) + ".ogg");
  report(path, {&sound});
  return write_ogg(path, {&sound}, CLIP_QUALITY, serial_for(recipe.name));
}

Mono slice(const Mono& sound, double from_seconds, double to_seconds) {
  const size_t from = std::min(frames_for(from_seconds), sound.size());
  const size_t to = std::min(frames_for(to_seconds), sound.size());
  return Mono(sound.begin() + static_cast<long>(from), sound.begin() + static_cast<long>(to));
}

// The form of a song and how loud each section came out, so the sections can be found by ear
// in the rendered file and the calm ones checked for being calmer.
void report_form(const Song& song, const Stereo& music) {
  const double seconds_per_bar = song.beats_per_bar * song.seconds_per_beat();
  for (const SectionMark& s : song.sections) {
    const double from = s.first_bar * seconds_per_bar;
    const double to = (s.first_bar + s.bars) * seconds_per_bar;
    const Mono left = slice(music.left, from, to);
    const Mono right = slice(music.right, from, to);
    std::printf("  %-38s bars %3d-%3d  %6.1f-%6.1f s  rms %6.2f dBFS\n", s.name.c_str(),
                s.first_bar + 1, s.first_bar + s.bars, from, to, rms_db({&left, &right}));
  }
}

bool render_track(const TrackRecipe& recipe, const std::string& dir) {
  const Song song = recipe.compose();
  Stereo music = render_loop(song);
  level_to_rms({&music.left, &music.right}, TRACK_RMS_DB, TRACK_PEAK_CAP_DB);
  const std::string path = cupid::join_path(dir, std::string(recipe.name) + ".ogg");
  report(path, {&music.left, &music.right});
  report_form(song, music);
  return write_ogg(path, {&music.left, &music.right}, TRACK_QUALITY, serial_for(recipe.name));
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = cupid::join_path(cupid::package_root(), "assets");
  std::string only;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      out = argv[++i];
    } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
      only = argv[++i];
    } else {
      std::fprintf(stderr, "usage: cupid-synth [--out DIR] [--only NAME]\n");
      return 2;
    }
  }
  const std::string sfx_dir = cupid::join_path(out, "sfx");
  const std::string bgm_dir = cupid::join_path(out, "bgm");
  if (!cupid::make_directories(sfx_dir) || !cupid::make_directories(bgm_dir)) {
    std::fprintf(stderr, "cupid-synth: cannot create %s\n", out.c_str());
    return 1;
  }
  bool ok = true;
  for (const ClipRecipe& clip : clip_recipes()) {
    if (only.empty() || only == clip.name) ok = render_clip(clip, sfx_dir) && ok;
  }
  for (const TrackRecipe& track : track_recipes()) {
    if (only.empty() || only == track.name) ok = render_track(track, bgm_dir) && ok;
  }
  if (!ok) std::fprintf(stderr, "cupid-synth: some files could not be written\n");
  return ok ? 0 : 1;
}
