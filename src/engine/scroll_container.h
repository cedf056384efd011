#pragma once
// A clipped viewport over one larger child, scrolled by the wheel or by dragging.
#include "engine/container.h"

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

  bool set_property(std::string_view key, const Value& value, PropertyReader& reader) override;

 protected:
  Vec2 content_minimum_size() const override;
  void layout_children() override;
  void on_pointer(PointerEvent& event) override;

 private:
  Vec2 content_size() const;
  Vec2 scroll_;
  bool horizontal_ = false;
  bool vertical_ = true;
  bool pressing_ = false;
  bool dragging_ = false;
  Vec2 press_at_;
  Vec2 scroll_at_press_;
};

}  // namespace cupid
