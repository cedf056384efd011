#pragma once
// A clipped viewport over one larger child, scrolled by the wheel or by dragging.
#include "engine/container.h"
#include "platform/signal.h"

namespace cupid {

class ScrollContainer : public Container {
 public:
  ScrollContainer();
  std::string_view class_name() const override { return "Scroll"; }

  Vec2 scroll() const { return scroll_; }
  void set_scroll(Vec2 offset);
  void set_scroll_vertical(double y) { set_scroll({scroll_.x, y}); }
  // The largest scroll offset per axis for the current content.
  Vec2 max_scroll() const;
  void set_horizontal_enabled(bool enabled);
  void set_vertical_enabled(bool enabled);
  bool horizontal_enabled() const { return horizontal_; }
  bool vertical_enabled() const { return vertical_; }
  // A list of rows: one wheel notch moves about one row instead of a fixed step.
  void set_wheel_by_row(bool by_row) { wheel_by_row_ = by_row; }
  // How far one wheel notch moves, per axis.
  Vec2 wheel_step() const;

  bool set_property(std::string_view key, const Value& value, PropertyReader& reader) override;

  // Sent after the offset, the content's size or the viewport's size changed and the content
  // stands at its new place.
  Signal<> view_changed;

 protected:
  Vec2 content_minimum_size() const override;
  void layout_children() override;
  void on_pointer(PointerEvent& event) override;

 private:
  Vec2 content_size() const;
  // Puts the content where the offset says, at once: what is drawn, what a press hits and
  // scroll() never disagree, not even until the next layout.
  void place_content();
  void notify_if_moved();
  Vec2 scroll_;
  Vec2 notified_scroll_{-1, -1}, notified_content_, notified_view_;
  bool horizontal_ = false;
  bool vertical_ = true;
  bool wheel_by_row_ = false;
  bool pressing_ = false;
  bool dragging_ = false;
  Vec2 press_at_;
  Vec2 scroll_at_press_;
};

}  // namespace cupid
