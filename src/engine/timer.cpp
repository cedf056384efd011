/*
 * Counts a delay down in frame time through the widget's processing switch: start() loads the time
 * left and turns processing on, process() subtracts each frame's share, and stop() turns it off.
 */
#include "engine/timer.h"

#include <algorithm>

#include "engine/property_reader.h"

namespace cupid {

Timer::Timer() { set_mouse_filter(MouseFilter::ignore); }

void Timer::set_wait_time(double seconds) { wait_time_ = std::max(0.001, seconds); }

void Timer::start(double seconds) {
  left_ = seconds > 0 ? seconds : wait_time_;
  set_processing(true);
}

void Timer::stop() {
  left_ = 0;
  set_processing(false);
}

void Timer::on_ready() {
  if (autostart_) start();
}

void Timer::process(double dt) {
  left_ -= dt;
  if (left_ > 0) return;
  if (one_shot_) {
    stop();
  } else {
    // Keep the period exact even when a frame overshoots it.
    left_ = std::max(left_ + wait_time_, 0.0);
    // With a wait of 1 and -0.2 left, the next period gets 0.8; at -1.5 a fresh period of 1
    // starts, so one call sends one timeout at most.
    if (left_ <= 0) left_ = wait_time_;
  }
  // Sent last, so a handler's own start() or stop() stands.
  timeout.emit();
}

bool Timer::set_property(std::string_view key, const Value& v, PropertyReader& in) {
  if (key == "wait_time") {
    double s;
    if (in.number(v, s)) set_wait_time(s);
  } else if (key == "one_shot") {
    bool b;
    if (in.flag(v, b)) set_one_shot(b);
  } else if (key == "autostart") {
    bool b;
    if (in.flag(v, b)) set_autostart(b);
  } else {
    return Widget::set_property(key, v, in);
  }
  return true;
}

}  // namespace cupid
