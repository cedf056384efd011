#pragma once
// Animation of values over frame time: steps run one after another, the tracks of one step
// together. A tween bound to a widget stops silently when the widget is destroyed.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/easing.h"
#include "engine/geometry.h"
#include "platform/signal.h"

namespace cupid {

class Widget;

class Tween {
 public:
  using Getter = std::function<double()>;
  using Setter = std::function<void(double)>;

  explicit Tween(std::weak_ptr<void> owner, bool owned);

  // A track from the value at the start of its step (or from()) to `to`.
  Tween& property(Getter get, Setter set, double to, double seconds, Ease ease = Ease::linear);
  // Shorthands for the widget properties the screens animate.
  Tween& opacity(Widget& w, double to, double seconds, Ease ease = Ease::linear);
  Tween& scale(Widget& w, double to, double seconds, Ease ease = Ease::linear);
  Tween& rotation(Widget& w, double to_radians, double seconds, Ease ease = Ease::linear);
  // Moves the widget's top-left corner (both axes in one step).
  Tween& position(Widget& w, Vec2 to, double seconds, Ease ease = Ease::linear);
  // One edge offset (0 left, 1 top, 2 right, 3 bottom).
  Tween& offset(Widget& w, int side, double to, double seconds, Ease ease = Ease::linear);
  // A pause of its own step.
  Tween& interval(double seconds);
  // A call at that point of the sequence.
  Tween& callback(std::function<void()> fn);

  // The next track joins the step of the previous one instead of following it.
  Tween& along();
  // From now on every track joins the current step (until chain()).
  Tween& set_parallel(bool parallel = true);
  // The next track starts a new step.
  Tween& chain();
  // Changes the last added track: a fixed start value, or a delay within its step.
  Tween& from(double value);
  Tween& delay(double seconds);

  // Stops at once; nothing more is set or called.
  void kill();
  bool is_running() const { return !dead_ && !done_; }
  bool is_done() const { return done_; }
  // Advances by dt; false once the tween has finished or died.
  bool advance(double dt);

  // Sent once when the last step has finished.
  Signal<> finished;

 private:
  struct Track {
    Getter get;
    Setter set;
    // The widget a shorthand track changes; the tween stops if it is destroyed first.
    std::weak_ptr<void> target;
    bool has_target = false;
    std::optional<double> start;
    double to = 0;
    double seconds = 0;
    double delay = 0;
    Ease ease = Ease::linear;
    std::function<void()> call;
    bool begun = false;
    bool ended = false;
  };
  struct Step {
    std::vector<Track> tracks;
    double length() const;
  };
  Track& add_track(Track t);
  Tween& widget_track(Widget& w, Getter get, Setter set, double to, double seconds, Ease ease);
  bool owner_alive() const;

  std::weak_ptr<void> owner_;
  bool owned_;
  std::vector<Step> steps_;
  size_t current_ = 0;
  double step_time_ = 0;
  bool join_next_ = false;
  bool parallel_ = false;
  bool dead_ = false;
  bool done_ = false;
};

}  // namespace cupid
