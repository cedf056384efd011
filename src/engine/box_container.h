#pragma once
// A row or a column: children one after another, spare room shared by those that expand.
#include "engine/container.h"

namespace cupid {

enum class BoxAlign { begin, center, end };

class BoxContainer : public Container {
 public:
  explicit BoxContainer(bool vertical) : vertical_(vertical) {}
  std::string_view class_name() const override { return vertical_ ? "VBox" : "HBox"; }

  bool vertical() const { return vertical_; }
  double separation() const { return separation_; }
  void set_separation(double px);
  // Where the children sit when none expands.
  void set_alignment(BoxAlign align);

  bool set_property(std::string_view key, const Value& value, PropertyReader& reader) override;

 protected:
  Vec2 content_minimum_size() const override;
  void layout_children() override;

 private:
  bool vertical_;
  double separation_ = 4;
  BoxAlign align_ = BoxAlign::begin;
};

// Children left to right.
class HBox : public BoxContainer {
 public:
  HBox() : BoxContainer(false) {}
};

// Children top to bottom.
class VBox : public BoxContainer {
 public:
  VBox() : BoxContainer(true) {}
};

}  // namespace cupid
