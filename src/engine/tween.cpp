/*
 * Builds a list of steps, each a set of tracks, and plays it back as frame time comes in. The
 * chained builder calls append tracks or adjust the last one, while two flags decide whether a
 * track joins the current step or opens a new one. advance() then runs the current step's tracks,
 * moves on when the longest is over, and stops for good once the tween is killed or its owner or a
 * track's widget is gone.
 */
#include "engine/tween.h"

#include <algorithm>

#include "engine/widget.h"

namespace cupid {

Tween::Tween(std::weak_ptr<void> owner, bool owned) : owner_(std::move(owner)), owned_(owned) {}

double Tween::Step::length() const {
  double longest = 0;
  for (const Track& t : tracks) longest = std::max(longest, t.delay + t.seconds);
  return longest;
}

bool Tween::owner_alive() const { return !owned_ || !owner_.expired(); }

Tween::Track& Tween::add_track(Track t) {
  // along() sets join_next_ for a single track, so it is used up here; parallel_ lasts until it is
  // switched off. The very first track opens a step whatever the flags say.
  if (steps_.empty() || !(join_next_ || parallel_)) steps_.emplace_back();
  join_next_ = false;
  steps_.back().tracks.push_back(std::move(t));
  return steps_.back().tracks.back();
}

Tween& Tween::property(Getter get, Setter set, double to, double seconds, Ease ease) {
  Track t;
  t.get = std::move(get);
  t.set = std::move(set);
  t.to = to;
  t.seconds = std::max(0.0, seconds);
  t.ease = ease;
  add_track(std::move(t));
  return *this;
}

// The getter and setter hold the widget by plain reference. The lifetime token stored here lets
// advance() see that the widget is gone before it calls either of them.
Tween& Tween::widget_track(Widget& w, Getter get, Setter set, double to, double seconds, Ease ease) {
  property(std::move(get), std::move(set), to, seconds, ease);
  Track& t = steps_.back().tracks.back();
  t.target = w.lifetime();
  t.has_target = true;
  return *this;
}

Tween& Tween::opacity(Widget& w, double to, double seconds, Ease ease) {
  return widget_track(w, [&w] { return w.opacity(); }, [&w](double v) { w.set_opacity(v); }, to, seconds, ease);
}

Tween& Tween::scale(Widget& w, double to, double seconds, Ease ease) {
  return widget_track(w, [&w] { return w.scale(); }, [&w](double v) { w.set_scale(v); }, to, seconds, ease);
}

Tween& Tween::rotation(Widget& w, double to, double seconds, Ease ease) {
  return widget_track(w, [&w] { return w.rotation(); }, [&w](double v) { w.set_rotation(v); }, to, seconds, ease);
}

Tween& Tween::position(Widget& w, Vec2 to, double seconds, Ease ease) {
  widget_track(w, [&w] { return w.position().x; }, [&w](double v) { w.set_position({v, w.position().y}); },
               to.x, seconds, ease);
  // Puts the y track into the step of the x track, so both axes move together.
  join_next_ = true;
  return widget_track(w, [&w] { return w.position().y; }, [&w](double v) { w.set_position({w.position().x, v}); },
                      to.y, seconds, ease);
}

Tween& Tween::offset(Widget& w, int side, double to, double seconds, Ease ease) {
  return widget_track(w, [&w, side] { return w.offsets()[side]; }, [&w, side](double v) { w.set_offset(side, v); },
                      to, seconds, ease);
}

Tween& Tween::interval(double seconds) {
  Track t;
  t.seconds = std::max(0.0, seconds);
  add_track(std::move(t));
  return *this;
}

Tween& Tween::callback(std::function<void()> fn) {
  Track t;
  t.call = std::move(fn);
  add_track(std::move(t));
  return *this;
}

Tween& Tween::along() {
  join_next_ = true;
  return *this;
}

Tween& Tween::set_parallel(bool parallel) {
  parallel_ = parallel;
  return *this;
}

Tween& Tween::chain() {
  parallel_ = false;
  join_next_ = false;
  // The empty step is where the next track must land, hence the join flag set right after. If no
  // track follows, its length is 0 and advance() passes over it.
  steps_.emplace_back();
  join_next_ = true;
  return *this;
}

Tween& Tween::from(double value) {
  if (!steps_.empty() && !steps_.back().tracks.empty()) steps_.back().tracks.back().start = value;
  return *this;
}

Tween& Tween::delay(double seconds) {
  if (!steps_.empty() && !steps_.back().tracks.empty()) steps_.back().tracks.back().delay = std::max(0.0, seconds);
  return *this;
}

void Tween::kill() { dead_ = true; }

bool Tween::advance(double dt) {
  if (dead_ || done_) return false;
  if (!owner_alive()) {
    dead_ = true;
    return false;
  }
  step_time_ += dt;
  // Time left over from a step goes to the next one: with steps of 0.3 and 0.5 seconds, a dt of
  // 0.4 finishes the first and puts the second at 0.1, a progress of 0.2.
  while (current_ < steps_.size()) {
    Step& step = steps_[current_];
    const double length = step.length();
    const bool step_over = step_time_ >= length;
    for (Track& t : step.tracks) {
      if (t.has_target && t.target.expired()) {
        dead_ = true;
        return false;
      }
      const double local = step_time_ - t.delay;
      if (local < 0 && !step_over) continue;
      if (!t.begun) {
        t.begun = true;
        // Read only when the track begins, so it picks up what earlier steps left behind. A value
        // given by from() is kept.
        if (t.set && !t.start) t.start = t.get ? t.get() : 0.0;
      }
      if (t.ended) continue;
      const double progress = t.seconds <= 0 ? 1.0 : std::min(1.0, local / t.seconds);
      if (t.set) t.set(*t.start + (t.to - *t.start) * ease(t.ease, progress));
      if (progress >= 1.0 || step_over) {
        t.ended = true;
        if (t.call) t.call();
      }
      // A setter or callback may have killed the tween or destroyed its owner, so this is checked
      // after each track, before anything else runs.
      if (dead_ || !owner_alive()) {
        dead_ = true;
        return false;
      }
    }
    if (!step_over) return true;
    step_time_ -= length;
    ++current_;
  }
  done_ = true;
  finished.emit();
  return false;
}

}  // namespace cupid
