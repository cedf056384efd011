#pragma once
// Keeps its children a fixed distance inside its edges.
#include "engine/container.h"
#include "engine/painter.h"

namespace cupid {

class MarginContainer : public Container {
 public:
  std::string_view class_name() const override { return "Margin"; }
  void set_margins(const Edges& m);
  const Edges& margins() const { return margins_; }

  bool set_property(std::string_view key, const Value& value, PropertyReader& reader) override;

 protected:
  Vec2 content_minimum_size() const override;
  void layout_children() override;

 private:
  Edges margins_;
};

// Children filling a rectangle shrunk by margins; shared by the margin and panel containers.
Vec2 inset_minimum_size(const std::vector<Widget*>& children, const Edges& m);

}  // namespace cupid
