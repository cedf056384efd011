/*
 * Advances the music's fades from frame to frame: fade_started switches processing on, and
 * process() switches it off once no fade is left.
 */
#include "ui/music_clock.h"

#include "audio/bgm.h"

namespace cupid {

MusicClock::MusicClock(Bgm& bgm) : bgm_(bgm) {
  set_mouse_filter(MouseFilter::ignore);
  fade_started_ = bgm_.fade_started.connect([this] { set_processing(true); });
  set_processing(bgm_.fading());
}

void MusicClock::process(double dt) {
  bgm_.update(dt);
  if (!bgm_.fading()) set_processing(false);
}

}  // namespace cupid
