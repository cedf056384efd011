// A nine-patch style draws its picture; without the picture it draws its flat values, so a
// layout that names a picture still shows a box where the package lacks it.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/box_style.h"
#include "engine/painter.h"

namespace cupid {
namespace {

// The style painted over a 20 x 20 transparent surface; the centre pixel (premultiplied ARGB).
uint32_t centre_after_painting(const BoxStyle& style) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 20);
  cairo_t* cr = cairo_create(s);
  Painter painter(cr);
  style.paint(painter, {0, 0, 20, 20});
  cairo_destroy(cr);
  cairo_surface_flush(s);
  const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + 10 * cairo_image_surface_get_stride(s));
  const uint32_t px = row[10];
  cairo_surface_destroy(s);
  return px;
}

std::shared_ptr<Image> solid_picture(uint32_t argb) {
  auto img = Image::blank(8, 8);
  cairo_t* cr = cairo_create(img->surface());
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  return img;
}

TEST(BoxStyleNinePatch, PictureWhenPackagedFlatValuesOtherwiseNothingWithNeither) {
  BoxStyle with_picture = BoxStyle::nine_patch(solid_picture(0xFF0000FF), {2, 2, 2, 2});
  with_picture.background = Color::rgb(1, 0, 0);
  EXPECT_EQ(centre_after_painting(with_picture), 0xFF0000FFu);

  BoxStyle missing = with_picture;
  missing.texture = nullptr;
  EXPECT_EQ(centre_after_painting(missing), 0xFFFF0000u);
  EXPECT_TRUE(missing.paints_flat());

  BoxStyle bare = BoxStyle::nine_patch(nullptr, {2, 2, 2, 2});
  EXPECT_EQ(centre_after_painting(bare), 0u);
}

TEST(BoxStyleNinePatch, ShadowReachesOutOnlyWhileTheFlatFallbackIsDrawn) {
  BoxStyle style = BoxStyle::nine_patch(nullptr, {2, 2, 2, 2});
  style.shadow_color = Color{0, 0, 0, 0.5};
  style.shadow_size = 4;
  const Rect box{10, 10, 20, 20};
  EXPECT_EQ(style.extent(box).w, 28);
  style.texture = solid_picture(0xFF00FF00);
  EXPECT_EQ(style.extent(box), box);
}

}  // namespace
}  // namespace cupid
