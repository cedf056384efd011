#pragma once
// Children in a grid of a fixed number of columns, filled row by row.
#include "engine/container.h"

namespace cupid {

class GridContainer : public Container {
 public:
  std::string_view class_name() const override { return "Grid"; }
  int columns() const { return columns_; }
  void set_columns(int columns);
  void set_separation(double h, double v);

  bool set_property(std::string_view key, const Value& value, PropertyReader& reader) override;

 protected:
  Vec2 content_minimum_size() const override;
  void layout_children() override;

 private:
  // Widths of the columns and heights of the rows at their minimum.
  void measure(std::vector<double>& widths, std::vector<double>& heights) const;
  int columns_ = 1;
  double h_sep_ = 4;
  double v_sep_ = 4;
};

}  // namespace cupid
