#pragma once
// The hand's row: children left to right like an HBox, except that a HandStrip with a
// max_share takes only what it needs within that share of the row (all its cards when they
// fit; more for its urgent cards, short of the others' minimum widths), and the expanding
// children share what is left. So a crowded action row scrolls
// within its part instead of pushing the people out of the bar.
#include "engine/container.h"

namespace cupid {

class HandSplit : public Container {
 public:
  static constexpr const char* CLASS_NAME = "HandSplit";
  std::string_view class_name() const override { return CLASS_NAME; }

  double separation() const { return separation_; }
  bool set_property(std::string_view key, const Value& value, PropertyReader& reader) override;

 protected:
  Vec2 content_minimum_size() const override;
  void layout_children() override;

 private:
  double separation_ = 12;
};

}  // namespace cupid
