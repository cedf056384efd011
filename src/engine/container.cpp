/*
 * Supplies the steps that grid-like and flowing layouts share: collecting the visible children,
 * placing one child in a cell by its size flags, and reading the separation keys.
 */
#include "engine/container.h"

#include "engine/property_reader.h"

namespace cupid {

Container::Container() { set_mouse_filter(MouseFilter::pass); }

std::vector<Widget*> Container::shown_children() const {
  std::vector<Widget*> out;
  for (const auto& c : children()) {
    if (c->visible()) out.push_back(c.get());
  }
  return out;
}

void Container::fit_child(Widget& child, const Rect& cell) {
  const Vec2 min = child.minimum_size();
  // Fill wins over the shrink flags, and with none of them set the child sits at the start. With
  // start 10, length 100 and minimum 31, centring gives 10 + floor(34.5) = 44.
  auto axis = [](int flags, double start, double length, double min_length, double& pos, double& len) {
    if (flags & SIZE_FILL) {
      pos = start;
      len = std::max(length, min_length);
      return;
    }
    len = min_length;
    pos = start;
    if (flags & SIZE_SHRINK_CENTER) pos += std::floor((length - len) / 2);
    else if (flags & SIZE_SHRINK_END) pos += length - len;
  };
  Rect r;
  axis(child.h_size_flags(), cell.x, cell.w, min.x, r.x, r.w);
  axis(child.v_size_flags(), cell.y, cell.h, min.y, r.y, r.h);
  place(child, r);
}

bool Container::read_separation(std::string_view key, const Value& value, PropertyReader& reader, double& h,
                                double& v) {
  // The comma yields true whatever number() returns, so a known key counts as handled even with a
  // bad value.
  if (key == "h_separation") return reader.number(value, h), true;
  if (key == "v_separation") return reader.number(value, v), true;
  return false;
}

}  // namespace cupid
