/*
 * Draws a button from one picture per state, with the first picture standing in for states that
 * have none. The first picture alone also sets the minimum size, so that size does not depend on
 * the state. Properties fill in the pictures and the scaling settings, which paint() combines with
 * the current state.
 */
#include "engine/image_button.h"

#include <algorithm>

#include "engine/painter.h"
#include "engine/property_reader.h"

namespace cupid {

void ImageButton::set_image(ButtonState state, std::shared_ptr<Image> image) {
  images_[size_t(state)] = std::move(image);
  queue_layout();
  queue_repaint();
}

const std::shared_ptr<Image>& ImageButton::image(ButtonState state) const {
  const auto& own = images_[size_t(state)];
  // The result can still be null when the first picture is unset, so paint() checks it.
  return own ? own : images_[0];
}

void ImageButton::set_stretch(Stretch s) {
  stretch_ = s;
  queue_repaint();
}

void ImageButton::set_expand(bool expand) {
  expand_ = expand;
  queue_layout();
}

Vec2 ImageButton::content_minimum_size() const {
  if (expand_ || !images_[0]) return {};
  return {double(images_[0]->width()), double(images_[0]->height())};
}

void ImageButton::paint(Painter& painter) const {
  const auto& img = image(state());
  // Zero-sized pictures must stop here, before the divisions below.
  if (!img || img->width() < 1 || img->height() < 1) return;
  const double w = size().x, h = size().y;
  if (stretch_ == Stretch::keep_aspect) {
    // The smaller ratio fits both sides: a 100 by 50 picture in a 200 by 200 button gives min(2,
    // 4) = 2 and is drawn 200 by 100 at (0, 50).
    const double k = std::min(w / img->width(), h / img->height());
    const double sw = img->width() * k, sh = img->height() * k;
    painter.draw_image(*img, {(w - sw) / 2, (h - sh) / 2, sw, sh});
  } else {
    painter.draw_image(*img, {0, 0, w, h});
  }
}

bool ImageButton::set_property(std::string_view key, const Value& v, PropertyReader& in) {
  // The index is cast to ButtonState, so the order of these keys must follow the enum's.
  static constexpr std::string_view keys[] = {"image", "image_hover", "image_pressed", "image_disabled"};
  for (size_t i = 0; i < 4; ++i) {
    if (key == keys[i]) {
      std::shared_ptr<Image> img;
      if (in.image(v, img)) set_image(ButtonState(i), img);
      return true;
    }
  }
  if (key == "stretch") {
    int i;
    if (in.choice(v, {"scale", "keep_aspect"}, i)) set_stretch(i == 0 ? Stretch::scale : Stretch::keep_aspect);
    return true;
  }
  if (key == "expand") {
    bool b;
    if (in.flag(v, b)) set_expand(b);
    return true;
  }
  return BaseButton::set_property(key, v, in);
}

}  // namespace cupid
