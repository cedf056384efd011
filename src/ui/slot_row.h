#pragma once
// The row of slot boxes in the detail panel: one line, centred, every box as wide as the
// widest the layout allows, all narrower alike when that many do not fit, all as tall as
// the tallest needs.
#include "engine/container.h"

namespace cupid {

class SlotRow : public Container {
 public:
  static constexpr const char* CLASS_NAME = "SlotRow";
  std::string_view class_name() const override { return CLASS_NAME; }

  void set_separation(double px);
  // The width of each box when there is room for it.
  void set_box_width(double px);
  // The width each box gets at the row's current size.
  double box_width_for(int boxes) const;

  bool set_property(std::string_view key, const Value& value, PropertyReader& reader) override;

 protected:
  Vec2 content_minimum_size() const override;
  void layout_children() override;
  // Wrapping texts in the boxes grow taller as the boxes grow narrower.
  void on_resized() override { queue_layout(); }

 private:
  double separation_ = 12;
  double box_width_ = 118;
};

}  // namespace cupid
