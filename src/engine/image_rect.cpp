/*
 * Shows one picture inside a widget, sized by the stretch mode. Setters store a value and queue
 * only the work it calls for: a repaint for the look, a layout pass where the minimum size may
 * change. draw_rect() turns the widget size, picture size and mode into one rectangle, which
 * paint() and paints_opaque() both rely on.
 */
#include "engine/image_rect.h"

#include <algorithm>

#include "engine/painter.h"
#include "engine/property_reader.h"

namespace cupid {

ImageRect::ImageRect() { set_mouse_filter(MouseFilter::ignore); }

void ImageRect::set_image(std::shared_ptr<Image> image) {
  if (image == image_) return;
  image_ = std::move(image);
  queue_layout();
  queue_repaint();
}

void ImageRect::set_stretch(Stretch s) {
  stretch_ = s;
  queue_repaint();
}

void ImageRect::set_crop_anchor(Vec2 anchor) {
  crop_anchor_ = {std::clamp(anchor.x, 0.0, 1.0), std::clamp(anchor.y, 0.0, 1.0)};
  queue_repaint();
}

void ImageRect::set_expand(bool expand) {
  expand_ = expand;
  queue_layout();
}

Vec2 ImageRect::content_minimum_size() const {
  if (!image_ || expand_) return {};
  return {double(image_->width()), double(image_->height())};
}

// An empty result means there is nothing to paint. Rejecting pictures under one pixel also keeps
// the divisions below from dividing by zero.
Rect ImageRect::draw_rect() const {
  const double w = size().x, h = size().y;
  if (!image_ || image_->width() < 1 || image_->height() < 1) return {};
  const double iw = image_->width(), ih = image_->height();
  switch (stretch_) {
    case Stretch::scale: return {0, 0, w, h};
    case Stretch::keep: return {std::floor((w - iw) / 2), std::floor((h - ih) / 2), iw, ih};
    case Stretch::keep_aspect:
    case Stretch::cover: {
      // A 200x100 picture in a 100x100 widget: cover takes k = 1 and, anchored at 0.5, starts at x
      // = -50; keep_aspect takes k = 0.5 and sits at y = 25.
      const double k = stretch_ == Stretch::cover ? std::max(w / iw, h / ih) : std::min(w / iw, h / ih);
      const double sw = iw * k, sh = ih * k;
      const Vec2 anchor = stretch_ == Stretch::cover ? crop_anchor_ : Vec2{0.5, 0.5};
      return {(w - sw) * anchor.x, (h - sh) * anchor.y, sw, sh};
    }
  }
  return {};
}

bool ImageRect::paints_opaque() const {
  return image_ && image_->opaque() && (stretch_ == Stretch::scale || stretch_ == Stretch::cover) && !draw_rect().empty();
}

void ImageRect::paint(Painter& painter) const {
  const Rect r = draw_rect();
  if (r.empty()) return;
  cairo_save(painter.cairo());
  // Cover and keep can reach past the widget's edges, so the drawing is clipped to them.
  cairo_rectangle(painter.cairo(), 0, 0, size().x, size().y);
  cairo_clip(painter.cairo());
  painter.draw_image(*image_, r);
  cairo_restore(painter.cairo());
}

bool ImageRect::set_property(std::string_view key, const Value& v, PropertyReader& in) {
  if (key == "image") {
    std::shared_ptr<Image> img;
    if (in.image(v, img)) set_image(img);
  } else if (key == "stretch") {
    int i;
    // The index is cast straight to Stretch, so these names must stay in the enum's order.
    if (in.choice(v, {"scale", "keep_aspect", "cover", "keep"}, i)) set_stretch(Stretch(i));
  } else if (key == "crop_anchor") {
    Vec2 a;
    if (in.pair(v, a)) set_crop_anchor(a);
  } else if (key == "expand") {
    bool b;
    if (in.flag(v, b)) set_expand(b);
  } else {
    return Widget::set_property(key, v, in);
  }
  return true;
}

}  // namespace cupid
