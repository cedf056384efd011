// A nine-patch style draws its picture; without the picture it draws its flat values, so a
// layout that names a picture still shows a box where the package lacks it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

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

// Painted at a scale that puts the patch margins inside pixels (a window that is not the
// design size), an opaque picture stays opaque everywhere: the seams between its nine parts
// must not let the transparent surface beneath show through as thin lines.
TEST(BoxStyleNinePatch, OpaquePictureHasNoSeamsAtAnyScale) {
  BoxStyle style = BoxStyle::nine_patch(solid_picture(0xFF0000FF), {3, 3, 3, 3});
  for (const double scale : {0.79, 0.96, 1.0, 1.37}) {
    SCOPED_TRACE(scale);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 40);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, scale, scale);
    Painter painter(cr);
    style.paint(painter, {0, 0, 40 / scale, 40 / scale});
    cairo_destroy(cr);
    cairo_surface_flush(s);
    int seams = 0;
    for (int y = 0; y < 40; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
      for (int x = 0; x < 40; ++x) seams += (row[x] >> 24) != 0xFF;
    }
    EXPECT_EQ(seams, 0);
    cairo_surface_destroy(s);
  }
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

constexpr int SIDE = 96;
const Rect BOX{24.5, 26, 44, 40};
const Color BACKDROP = Color::rgb(0.2, 0.7, 0.4);

// How much of each pixel of a SIDE x SIDE surface a rounded rectangle covers.
std::vector<double> coverage(const Rect& r, const double radii[4]) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, SIDE, SIDE);
  cairo_t* cr = cairo_create(s);
  Painter(cr).fill_rounded_rect(r, radii, Color{0, 0, 0, 1});
  cairo_destroy(cr);
  cairo_surface_flush(s);
  std::vector<double> out;
  for (int y = 0; y < SIDE; ++y) {
    const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    for (int x = 0; x < SIDE; ++x) out.push_back(row[x] / 255.0);
  }
  cairo_surface_destroy(s);
  return out;
}

// The box as it used to be drawn: every ring of the shadow filled whole, the outermost first,
// then the box. Blended in exact arithmetic, so only the picture counts, not 8-bit rounding
// piling up over a dozen faint rings. Premultiplied ARGB.
std::vector<uint32_t> painted_ring_by_ring(const BoxStyle& style, bool backdrop) {
  struct Layer {
    std::vector<double> cover;
    Color color;
  };
  std::vector<Layer> layers;
  const double size = style.drawn_shadow_size();
  const int rings = std::max(1, int(std::ceil(size)));
  const Rect base{BOX.x + style.shadow_offset.x, BOX.y + style.shadow_offset.y, BOX.w, BOX.h};
  for (int i = rings; i >= 1 && size > 0; --i) {
    const double g = size * i / rings;
    double k[4];
    for (int c = 0; c < 4; ++c) k[c] = style.radii[c] + g;
    const double falloff = 1.0 - double(i) / (rings + 1);
    layers.push_back({coverage(base.grown(g, g, g, g), k),
                      style.shadow_color.with_alpha(style.shadow_color.a * falloff * 2.0 / rings)});
  }
  layers.push_back({coverage(BOX, style.radii), style.background});
  std::vector<uint32_t> out;
  for (int i = 0; i < SIDE * SIDE; ++i) {
    double a = backdrop ? 1 : 0, r = backdrop ? BACKDROP.r : 0, g = backdrop ? BACKDROP.g : 0,
           b = backdrop ? BACKDROP.b : 0;
    for (const Layer& l : layers) {
      const double k = l.cover[i] * l.color.a;
      a = k + a * (1 - k), r = l.color.r * k + r * (1 - k), g = l.color.g * k + g * (1 - k),
      b = l.color.b * k + b * (1 - k);
    }
    auto byte = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    out.push_back(byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b));
  }
  return out;
}

// The box painted over a SIDE x SIDE surface, transparent or over an opaque backdrop.
std::vector<uint32_t> painted_pixels(const BoxStyle& style, bool backdrop) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, SIDE, SIDE);
  cairo_t* cr = cairo_create(s);
  if (backdrop) {
    cairo_set_source_rgb(cr, BACKDROP.r, BACKDROP.g, BACKDROP.b);
    cairo_paint(cr);
  }
  Painter painter(cr);
  style.paint(painter, BOX);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  std::vector<uint32_t> out;
  for (int y = 0; y < SIDE; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
    out.insert(out.end(), row, row + SIDE);
  }
  cairo_surface_destroy(s);
  return out;
}

int largest_channel_difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int worst = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    for (int shift = 0; shift < 32; shift += 8) {
      const int d = std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF));
      worst = std::max(worst, d);
    }
  }
  return worst;
}

TEST(BoxStyleShadow, BandsFilledOnceLookLikeEveryRingFilledWhole) {
  struct Case {
    double size, radius, alpha;
    Vec2 offset;
    Color background;
    bool backdrop;
  };
  const Color paper{0.98, 0.95, 0.9, 1};
  const Case cases[] = {
      {6, 12, 0.16, {0, 4}, paper, false},
      {14, 18, 0.2, {0, 6}, paper, false},
      {10, 0, 0.8, {3, 3}, Color::transparent(), false},  // the shadow shows through the box
      {8, 20, 0.33, {-2, 5}, Color{1, 1, 1, 0.5}, true},  // over what is already drawn
      {4.5, 6, 0.5, {0, 0}, paper, true},                 // rings closer than a pixel
      {1, 3, 1, {1, 1}, paper, false},
      {18, 30, 0.36, {0, 8}, Color::transparent(), true},
  };
  for (const Case& c : cases) {
    BoxStyle style = BoxStyle::flat(c.background, c.radius);
    style.shadow_color = Color{0.36, 0.27, 0.2, c.alpha};
    style.shadow_size = c.size;
    style.shadow_offset = c.offset;
    const auto banded = painted_pixels(style, c.backdrop);
    EXPECT_LE(largest_channel_difference(banded, painted_ring_by_ring(style, c.backdrop)), 2)
        << "shadow " << c.size << " alpha " << c.alpha;
    EXPECT_NE(banded, painted_pixels(BoxStyle::flat(c.background, c.radius), c.backdrop));  // a shadow at all
  }
}

}  // namespace
}  // namespace cupid
