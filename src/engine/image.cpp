/*
 * Turns picture files into Cairo surfaces. load() decodes through SDL_image, converts to one known
 * pixel format, then copies the pixels while premultiplying them and noting whether all are
 * opaque. The resulting Image owns the surface and releases it when destroyed.
 */
#include "engine/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace cupid {

Image::Image(cairo_surface_t* surface, bool opaque)
    : surface_(surface),
      width_(cairo_image_surface_get_width(surface)),
      height_(cairo_image_surface_get_height(surface)),
      opaque_(opaque) {}

Image::~Image() { cairo_surface_destroy(surface_); }

std::shared_ptr<Image> Image::load(const std::string& path) {
  SDL_Surface* decoded = IMG_Load(path.c_str());
  if (!decoded) return nullptr;
  // Both this format and Cairo's ARGB32 hold a pixel as a native 32-bit value with alpha on top,
  // so the loop works on whole words whatever the byte order.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  if (!argb) return nullptr;
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, argb->w, argb->h);
  if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS) {
    SDL_FreeSurface(argb);
    // On failure Cairo returns an error surface, not null, and it is still released.
    cairo_surface_destroy(out);
    return nullptr;
  }
  cairo_surface_flush(out);
  unsigned char* dst = cairo_image_surface_get_data(out);
  const int dst_stride = cairo_image_surface_get_stride(out);
  SDL_LockSurface(argb);
  bool opaque = true;
  for (int y = 0; y < argb->h; ++y) {
    // Rows are reached by pitch and stride, as either side may pad them.
    const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(argb->pixels) + y * argb->pitch);
    auto* row = reinterpret_cast<uint32_t*>(dst + y * dst_stride);
    for (int x = 0; x < argb->w; ++x) {
      // Cairo wants premultiplied alpha.
      const uint32_t p = src[x];
      const uint32_t a = p >> 24;
      opaque = opaque && a == 255;
      // Division rounds down: red 200 at alpha 128 becomes 25600 / 255 = 100.
      const uint32_t r = ((p >> 16) & 0xff) * a / 255, g = ((p >> 8) & 0xff) * a / 255, b = (p & 0xff) * a / 255;
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  cairo_surface_mark_dirty(out);
  return std::make_shared<Image>(out, opaque);
}

std::shared_ptr<Image> Image::blank(int width, int height) {
  return std::make_shared<Image>(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

}  // namespace cupid
