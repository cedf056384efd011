#include "ui/sliding_panel.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "engine/container.h"
#include "engine/margin_container.h"
#include "engine/painter.h"
#include "engine/scene_tree.h"

namespace cupid {

namespace {

// Canvas units past its ends that a slice's box reaches, so a slice of the middle shows no
// end of it.
constexpr double FAR = 8192;
// Frame pixels kept clear of a rounded end beside the corner itself (its smoothed edge).
constexpr double END_SLACK = 2;

// Containers' cell fitting, reachable from a panel.
struct Fitter : Container {
  using Container::fit_child;
};

}  // namespace

// A part of the panel's box: the box drawn at a given place in the slice's coordinates,
// clipped to the slice.
class SlidingPanel::Slice : public Widget {
 public:
  explicit Slice(const char* name) {
    set_name(name);
    set_mouse_filter(MouseFilter::ignore);
    set_visible(false);
  }

  void show_part(const BoxStyle& style, const Rect& box) {
    if (!(style == style_) || !(box == box_)) {
      style_ = style;
      box_ = box;
      queue_repaint();
    }
    show();
    set_opacity(1);
  }

 protected:
  bool draws() const override { return true; }
  void paint(Painter& painter) const override {
    cairo_t* cr = painter.cairo();
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, size().x, size().y);
    cairo_clip(cr);
    style_.paint(painter, box_);
    cairo_restore(cr);
  }

 private:
  BoxStyle style_;
  Rect box_;
};

SlidingPanel::SlidingPanel() {
  // First among the children, so the content is drawn over them.
  body_ = &add<Slice>(BODY);
  stretch_ = &add<Slice>(STRETCH);
  end_ = &add<Slice>(END);
}

void SlidingPanel::begin_slide(double narrowest_width) {
  sliding_ = true;
  narrowest_ = std::min(narrowest_width, size().x);
  queue_repaint();
  queue_layout();
}

void SlidingPanel::end_slide() {
  if (!sliding_) return;
  sliding_ = false;
  // Faded out rather than hidden: they keep their pictures for the next slide, and take no
  // presses.
  for (Slice* s : {body_, stretch_, end_}) s->set_opacity(0);
  queue_repaint();
}

std::vector<Widget*> SlidingPanel::content() const {
  std::vector<Widget*> out;
  for (const auto& c : children()) {
    if (c.get() != body_ && c.get() != stretch_ && c.get() != end_ && c->visible()) out.push_back(c.get());
  }
  return out;
}

Vec2 SlidingPanel::content_minimum_size() const { return inset_minimum_size(content(), style().content_margins); }

void SlidingPanel::layout_children() {
  const Edges& m = style().content_margins;
  const Rect inner = Rect{0, 0, size().x, size().y}.grown(-m.left, -m.top, -m.right, -m.bottom);
  for (Widget* c : content()) Fitter::fit_child(*c, inner);
  if (sliding_) place_slices();
}

void SlidingPanel::place_slices() {
  const BoxStyle& look = style();
  const double w = size().x, h = size().y;
  const double scale = tree() && tree()->pixel_scale() > 0 ? tree()->pixel_scale() : 1;
  const Rect reach = look.extent({0, 0, w, h});
  const double radius = *std::max_element(std::begin(look.radii), std::end(look.radii));
  const double border = std::max({look.border.left, look.border.top, look.border.right, look.border.bottom});
  // The part of the box at its right end that is not the same all the way across.
  const double end_w = radius + border + END_SLACK / scale;
  const double right_reach = reach.right() - w;
  // Each slice starts a whole number of frame pixels after the one before: as the frame
  // rounds each to whole pixels, the same rounding moves all three.
  const double body_px = std::max(0.0, std::floor((narrowest_ - end_w - reach.x) * scale));
  const Rect body{reach.x, reach.y, body_px / scale, reach.h};
  const double stretch_x = body.right();
  const double stretch_px = std::max(0.0, std::round((w - end_w - stretch_x) * scale));
  const Rect stretch{stretch_x, reach.y, stretch_px / scale, reach.h};
  const Rect end{stretch.right(), reach.y, end_w + right_reach, reach.h};
  place(*body_, body);
  place(*stretch_, stretch);
  place(*end_, end);
  // The box in each slice's coordinates: the body and the stretch see the box reach far to
  // the right, the end sees it reach far to the left and end where the slice's end is.
  const Rect across{0, 0, narrowest_ + FAR, h};
  body_->show_part(look, {across.x - body.x, across.y - body.y, across.w, across.h});
  stretch_->show_part(look, {across.x - stretch.x, across.y - stretch.y, across.w, across.h});
  end_->show_part(look, {end_w - FAR, -reach.y, FAR, h});
}

}  // namespace cupid
