#pragma once
// A button drawn with a picture per state (hovered, held and disabled fall back to normal).
#include <array>
#include <memory>

#include "engine/base_button.h"
#include "engine/image.h"
#include "engine/image_rect.h"

namespace cupid {

class ImageButton : public BaseButton {
 public:
  std::string_view class_name() const override { return "ImageButton"; }
  void set_image(ButtonState state, std::shared_ptr<Image> image);
  const std::shared_ptr<Image>& image(ButtonState state) const;
  void set_stretch(Stretch s);
  // Whether the normal picture's size is the minimum size.
  void set_expand(bool expand);

  bool set_property(std::string_view key, const Value& value, PropertyReader& reader) override;

 protected:
  Vec2 content_minimum_size() const override;
  bool draws() const override { return images_[0] != nullptr; }
  void paint(Painter& painter) const override;

 private:
  std::array<std::shared_ptr<Image>, 4> images_;
  Stretch stretch_ = Stretch::scale;
  bool expand_ = true;
};

}  // namespace cupid
