/*
 * Holds a picture, its patch margins and a centre flag, each change asking for a repaint, and
 * leaves the drawing to the painter.
 */
#include "engine/nine_patch_rect.h"

#include "engine/property_reader.h"

namespace cupid {

NinePatchRect::NinePatchRect() { set_mouse_filter(MouseFilter::ignore); }

void NinePatchRect::set_image(std::shared_ptr<Image> image) {
  image_ = std::move(image);
  queue_repaint();
}

void NinePatchRect::set_patch(const Edges& patch) {
  patch_ = patch;
  queue_repaint();
}

void NinePatchRect::set_draw_center(bool draw) {
  draw_center_ = draw;
  queue_repaint();
}

void NinePatchRect::paint(Painter& painter) const {
  // image_ is not checked here: draws() is false without one, and paint must not be called then.
  painter.draw_nine_patch(*image_, {0, 0, size().x, size().y}, patch_, draw_center_);
}

bool NinePatchRect::set_property(std::string_view key, const Value& v, PropertyReader& in) {
  if (key == "image") {
    std::shared_ptr<Image> img;
    if (in.image(v, img)) set_image(img);
  } else if (key == "patch") {
    Edges e;
    if (in.edges(v, e)) set_patch(e);
  } else if (key == "draw_center") {
    bool b;
    // b has no value until flag succeeds, so it must not be read outside this condition.
    if (in.flag(v, b)) set_draw_center(b);
  } else {
    return Widget::set_property(key, v, in);
  }
  return true;
}

}  // namespace cupid
