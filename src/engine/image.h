#pragma once
// A decoded picture, ready to paint: a Cairo image surface in premultiplied ARGB.
#include <cairo.h>

#include <memory>
#include <string>

namespace cupid {

class Image {
 public:
  // Takes over the surface; `opaque` when every pixel of it is.
  explicit Image(cairo_surface_t* surface, bool opaque = false);
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  // Decodes png, jpg or webp; nullptr when the file is missing or not a picture.
  static std::shared_ptr<Image> load(const std::string& path);
  // A blank picture of that size (for tests and generated art).
  static std::shared_ptr<Image> blank(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  cairo_surface_t* surface() const { return surface_; }
  // Whether every pixel was opaque when decoded (pictures made in code say no).
  bool opaque() const { return opaque_; }

 private:
  cairo_surface_t* surface_;
  int width_;
  int height_;
  bool opaque_;
};

}  // namespace cupid
