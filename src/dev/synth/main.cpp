// cupid-synth: renders the game's clips and music into assets/sfx and assets/bgm.
//   cupid-synth [--out DIR] [--only NAME]
// DIR defaults to the packaged assets folder. The output depends only on this program.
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
constexpr float TRACK_QUALITY = 0.2f;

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

bool render_track(const TrackRecipe& recipe, const std::string& dir) {
  Stereo music = render_loop(recipe.compose());
  level_to_rms({&music.left, &music.right}, TRACK_RMS_DB, TRACK_PEAK_CAP_DB);
  const std::string path = cupid::join_path(dir, std::string(recipe.name) + ".ogg");
  report(path, {&music.left, &music.right});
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
