#pragma once
// Keeps its children at their minimum size in its centre.
#include "engine/container.h"

namespace cupid {

class CenterContainer : public Container {
 public:
  std::string_view class_name() const override { return "Center"; }

 protected:
  Vec2 content_minimum_size() const override;
  void layout_children() override;
};

}  // namespace cupid
