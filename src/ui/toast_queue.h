#pragma once
// Short messages shown one at a time, in the order asked, none dropped or merged: each fades
// in, holds, fades out, then the next one starts. While held (a full overlay hides the
// panel) they wait, so none runs out unseen; a long message wraps at a reading width.
#include <deque>
#include <memory>
#include <string>

namespace cupid {

class Label;
class Tween;
class Widget;

class ToastQueue {
 public:
  static constexpr double FADE_IN = 0.15;
  static constexpr double FADE_OUT = 0.4;
  // The widest a line of toast text runs before it wraps, in canvas pixels: a toast at the
  // top centre then stays clear of the open detail panel.
  static constexpr double MAX_TEXT_WIDTH = 560;

  struct Entry {
    std::string text;
    double hold = 2.0;
  };

  // The label shows the text; the panel (its parent) is shown only while a toast runs.
  void attach(Label* label, Widget* panel);
  void push(std::string text, double hold);
  // Nothing starts while held; a toast on show goes back to the front of the queue and runs
  // again, whole, after release.
  void hold();
  void release();
  // Drops the toast on show and every one waiting (their moment has passed).
  void clear();
  bool held() const { return held_; }

  bool busy() const { return busy_; }
  // The text on show (empty when idle) and the ones still waiting.
  const std::string& current() const { return current_; }
  const std::deque<Entry>& waiting() const { return queue_; }

 private:
  void pump();
  void show_text(const std::string& text);

  Label* label_ = nullptr;
  Widget* panel_ = nullptr;
  std::deque<Entry> queue_;
  std::string current_;
  bool busy_ = false;
  bool held_ = false;
  Entry running_;
  std::shared_ptr<Tween> run_;
};

}  // namespace cupid
