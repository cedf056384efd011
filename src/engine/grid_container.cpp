/*
 * Arranges the shown children in rows of a fixed column count, each column as wide as its widest
 * child and each row as tall as its tallest. measure() supplies these lengths to both the minimum
 * size and the layout, which then hands out spare room and places the children cell by cell. Child
 * i belongs to column i % cols and row i / cols in every step, so the methods must agree on the
 * list of shown children.
 */
#include "engine/grid_container.h"

#include <algorithm>
#include <numeric>

#include "engine/property_reader.h"

namespace cupid {

void GridContainer::set_columns(int columns) {
  // measure() divides by this count, so it must stay at least 1.
  columns_ = std::max(1, columns);
  queue_layout();
}

void GridContainer::set_separation(double h, double v) {
  h_sep_ = h;
  v_sep_ = v;
  queue_layout();
}

void GridContainer::measure(std::vector<double>& widths, std::vector<double>& heights) const {
  const auto shown = shown_children();
  const size_t cols = static_cast<size_t>(columns_);
  // Fewer children than columns give only as many columns as children, so unused columns add no
  // separation. Rows round up: 7 children in 3 columns make (7 + 2) / 3 = 3 rows.
  widths.assign(std::min(cols, shown.size()), 0);
  heights.assign((shown.size() + cols - 1) / cols, 0);
  for (size_t i = 0; i < shown.size(); ++i) {
    const Vec2 m = shown[i]->minimum_size();
    widths[i % cols] = std::max(widths[i % cols], m.x);
    heights[i / cols] = std::max(heights[i / cols], m.y);
  }
}

Vec2 GridContainer::content_minimum_size() const {
  std::vector<double> widths, heights;
  measure(widths, heights);
  // An empty grid must leave here, since size() - 1 is unsigned and would wrap around.
  if (widths.empty()) return {};
  return {std::accumulate(widths.begin(), widths.end(), 0.0) + h_sep_ * double(widths.size() - 1),
          std::accumulate(heights.begin(), heights.end(), 0.0) + v_sep_ * double(heights.size() - 1)};
}

void GridContainer::layout_children() {
  const auto shown = shown_children();
  std::vector<double> widths, heights;
  measure(widths, heights);
  if (widths.empty()) return;
  const size_t cols = static_cast<size_t>(columns_);
  // Columns (rows) holding an expanding child share the spare room equally.
  std::vector<bool> col_expand(widths.size()), row_expand(heights.size());
  for (size_t i = 0; i < shown.size(); ++i) {
    if (shown[i]->h_size_flags() & SIZE_EXPAND) col_expand[i % cols] = true;
    if (shown[i]->v_size_flags() & SIZE_EXPAND) row_expand[i / cols] = true;
  }
  auto share = [](std::vector<double>& lengths, const std::vector<bool>& expand, double room) {
    const long n = std::count(expand.begin(), expand.end(), true);
    // Without spare room the lengths keep their minimum and the grid may overflow. A room of 30
    // with two expanding columns adds 15 to each.
    if (n == 0 || room <= 0) return;
    for (size_t i = 0; i < lengths.size(); ++i) {
      if (expand[i]) lengths[i] += room / double(n);
    }
  };
  // This minimum includes the separations, so only what remains after the gaps is shared.
  const Vec2 min = content_minimum_size();
  share(widths, col_expand, size().x - min.x);
  share(heights, row_expand, size().y - min.y);
  double y = 0;
  for (size_t row = 0; row < heights.size(); ++row) {
    double x = 0;
    for (size_t col = 0; col < widths.size(); ++col) {
      const size_t i = row * cols + col;
      if (i >= shown.size()) break;
      fit_child(*shown[i], {x, y, widths[col], heights[row]});
      x += widths[col] + h_sep_;
    }
    y += heights[row] + v_sep_;
  }
}

bool GridContainer::set_property(std::string_view key, const Value& v, PropertyReader& in) {
  if (key == "columns") {
    int n;
    if (in.integer(v, n)) set_columns(n);
  } else if (double h = h_sep_, vs = v_sep_; read_separation(key, v, in, h, vs)) {
    set_separation(h, vs);
  } else {
    return Container::set_property(key, v, in);
  }
  return true;
}

}  // namespace cupid
