#pragma once
// A row that wraps: children at their minimum size, left to right, onto further lines.
#include "engine/container.h"

namespace cupid {

class FlowContainer : public Container {
 public:
  std::string_view class_name() const override { return "Flow"; }
  void set_separation(double h, double v);

  bool set_property(std::string_view key, const Value& value, PropertyReader& reader) override;

 protected:
  Vec2 content_minimum_size() const override;
  void layout_children() override;
  // The height follows the width it was given.
  void on_resized() override { queue_layout(); }

 private:
  // Lays the children out at a width; returns the height used. Places them when asked.
  double arrange(double width, bool place_children);
  double h_sep_ = 4;
  double v_sep_ = 4;
};

}  // namespace cupid
