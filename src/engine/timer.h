#pragma once
// Counts frame time down and sends `timeout`; repeats unless one-shot. Only a running timer
// costs anything per frame.
#include "engine/widget.h"

namespace cupid {

class Timer : public Widget {
 public:
  Timer();
  std::string_view class_name() const override { return "Timer"; }

  double wait_time() const { return wait_time_; }
  void set_wait_time(double seconds);
  bool one_shot() const { return one_shot_; }
  void set_one_shot(bool one_shot) { one_shot_ = one_shot; }
  // Starts when it enters the tree.
  void set_autostart(bool autostart) { autostart_ = autostart; }
  // Starts (again) with the given time, or the wait time when none is given.
  void start(double seconds = -1);
  void stop();
  bool is_running() const { return is_processing(); }
  double time_left() const { return left_; }

  Signal<> timeout;

  bool set_property(std::string_view key, const Value& value, PropertyReader& reader) override;

 protected:
  void on_ready() override;
  void process(double dt) override;
  double quiet_for() const override { return left_; }

 private:
  double wait_time_ = 1;
  double left_ = 0;
  bool one_shot_ = false;
  bool autostart_ = false;
};

}  // namespace cupid
