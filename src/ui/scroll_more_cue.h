#pragma once
// The cue at the foot of a scrolled page that more lies below: shown while the page has not
// reached its end, and pressed, it turns the page down. It also gives the page its keyboard
// steps, so keys and the cue move the page alike.
#include <vector>

#include "platform/signal.h"

namespace cupid {

class BaseButton;
class ScrollContainer;

class ScrollMoreCue {
 public:
  // Share of the view one page step moves, so the last lines of a page stay in sight.
  static constexpr double PAGE_SHARE = 0.8;

  // Both are kept by the screen that owns this cue; either may be null (nothing to show or
  // to move then).
  void bind(ScrollContainer* page, BaseButton* cue);
  // Moves the page by wheel rows or by pages (negative: up).
  void step_rows(double rows);
  void step_pages(double pages);
  void to_end();
  // Something of the page lies below the view.
  bool more_below() const;

 private:
  void scroll_by(double by);
  void update();

  ScrollContainer* page_ = nullptr;
  BaseButton* cue_ = nullptr;
  std::vector<Connection> links_;
};

}  // namespace cupid
