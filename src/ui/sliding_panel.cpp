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
// cut to the slice; or the whole box of the slice's size, drawn as a panel draws its own.
class SlidingPanel::Slice : public Widget {
 public:
  explicit Slice(const char* name) {
    set_name(name);
    set_mouse_filter(MouseFilter::ignore);
    set_visible(false);
  }

  void show_part(const BoxStyle& style, const Rect& box) { show_as(style, box, false); }
  void show_whole(const BoxStyle& style) { show_as(style, {}, true); }
  // Out of sight, its picture kept.
  void fade() { set_opacity(0); }
  bool shows_whole(const BoxStyle& style, Vec2 at_size) const {
    return visible() && whole_ && style == style_ && size() == at_size;
  }

 protected:
  bool draws() const override { return true; }
  Rect paint_extent() const override {
    return whole_ ? style_.extent({0, 0, size().x, size().y}) : Rect{0, 0, size().x, size().y};
  }
  void paint(Painter& painter) const override {
    if (whole_) {
      style_.paint(painter, {0, 0, size().x, size().y});
      return;
    }
    cairo_t* cr = painter.cairo();
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, size().x, size().y);
    cairo_clip(cr);
    style_.paint(painter, box_);
    cairo_restore(cr);
  }

 private:
  void show_as(const BoxStyle& style, const Rect& box, bool whole) {
    if (!(style == style_) || !(box == box_) || whole != whole_) {
      style_ = style;
      box_ = box;
      whole_ = whole;
      queue_repaint();
    }
    show();
    set_opacity(1);
  }

  BoxStyle style_;
  Rect box_;
  bool whole_ = false;
};

SlidingPanel::SlidingPanel() {
  // First among the children, so the content is drawn over them.
  rest_[0] = &add<Slice>(REST_A);
  rest_[1] = &add<Slice>(REST_B);
  body_ = &add<Slice>(BODY);
  stretch_ = &add<Slice>(STRETCH);
  end_ = &add<Slice>(END);
}

void SlidingPanel::begin_slide(double narrowest_width) {
  sliding_ = true;
  narrowest_ = std::min(narrowest_width, size().x);
  queue_layout();
}

void SlidingPanel::end_slide() {
  if (!sliding_) return;
  sliding_ = false;
  queue_layout();
}

bool SlidingPanel::is_slice(const Widget* w) const {
  return w == rest_[0] || w == rest_[1] || w == body_ || w == stretch_ || w == end_;
}

std::vector<Widget*> SlidingPanel::content() const {
  std::vector<Widget*> out;
  for (const auto& c : children()) {
    if (!is_slice(c.get()) && c->visible()) out.push_back(c.get());
  }
  return out;
}

Vec2 SlidingPanel::content_minimum_size() const { return inset_minimum_size(content(), style().content_margins); }

void SlidingPanel::layout_children() {
  const Edges& m = style().content_margins;
  const Rect inner = Rect{0, 0, size().x, size().y}.grown(-m.left, -m.top, -m.right, -m.bottom);
  for (Widget* c : content()) Fitter::fit_child(*c, inner);
  if (sliding_) {
    for (Slice* rest : rest_) rest->fade();
    place_slices();
  } else {
    for (Slice* s : {body_, stretch_, end_}) s->fade();
    place_rest();
  }
}

void SlidingPanel::place_rest() {
  // One whole drawing for each width the panel rests at: back at a width, its drawing is
  // there already; the one just shown keeps the width just left for the way back.
  const Vec2 at = size();
  if (!rest_[resting_]->shows_whole(style(), at) && rest_[resting_]->visible()) resting_ = 1 - resting_;
  place(*rest_[resting_], {0, 0, at.x, at.y});
  rest_[resting_]->show_whole(style());
  rest_[1 - resting_]->fade();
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
