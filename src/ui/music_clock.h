#pragma once
// Drives the music's fades from the frame clock: it runs only while a fade is under way, so
// the loop still rests when nothing moves.
#include "engine/widget.h"
#include "platform/signal.h"

namespace cupid {

class Bgm;

class MusicClock : public Widget {
 public:
  std::string_view class_name() const override { return "MusicClock"; }
  explicit MusicClock(Bgm& bgm);

 protected:
  void process(double dt) override;

 private:
  Bgm& bgm_;
  Connection fade_started_;
};

}  // namespace cupid
