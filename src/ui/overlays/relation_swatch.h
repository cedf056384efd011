#pragma once
// A short sample of the relationship map's line for one label, for its legend: the label's
// colour and stroke from the theme, as the map draws it.
#include <string>

#include "engine/widget.h"

namespace cupid {

class RelationSwatch : public Widget {
 public:
  static constexpr const char* CLASS_NAME = "RelationSwatch";
  static constexpr double LINE_WIDTH = 6;
  static constexpr double HEART_SIZE = 20;

  RelationSwatch();
  std::string_view class_name() const override { return CLASS_NAME; }

  const std::string& label() const { return label_; }
  void set_label(std::string label);

  bool set_property(std::string_view key, const Value& value, PropertyReader& reader) override;

 protected:
  bool draws() const override { return true; }
  void paint(Painter& painter) const override;

 private:
  std::string label_;
};

}  // namespace cupid
