#pragma once
// A picture in a rectangle: stretched, fitted keeping its aspect, or covering and cropped.
#include <memory>

#include "engine/image.h"
#include "engine/widget.h"

namespace cupid {

enum class Stretch { scale, keep_aspect, cover, keep };

class ImageRect : public Widget {
 public:
  ImageRect();
  std::string_view class_name() const override { return "ImageRect"; }
  const std::shared_ptr<Image>& image() const { return image_; }
  void set_image(std::shared_ptr<Image> image);
  void set_stretch(Stretch s);
  // Where a cover crop sits, per axis in [0, 1] (0.5 keeps the middle).
  void set_crop_anchor(Vec2 anchor);
  // Whether the picture's own size is the minimum size.
  void set_expand(bool expand);
  // The rectangle the picture is drawn into, in the widget's coordinates.
  Rect draw_rect() const;

  bool set_property(std::string_view key, const Value& value, PropertyReader& reader) override;

 protected:
  Vec2 content_minimum_size() const override;
  bool draws() const override { return image_ != nullptr; }
  void paint(Painter& painter) const override;
  // An opaque picture stretched or cropped over the whole rectangle.
  bool paints_opaque() const override;

 private:
  std::shared_ptr<Image> image_;
  Stretch stretch_ = Stretch::scale;
  Vec2 crop_anchor_{0.5, 0.5};
  bool expand_ = true;
};

}  // namespace cupid
