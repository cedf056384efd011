#pragma once
// What a test window shows, next to what was composed.
#include <SDL.h>

#include <cstdint>

#include "engine/app.h"

namespace cupid {

// Pixels where the window's surface differs from the composed frame.
inline int pixels_unlike_frame(App& app) {
  SDL_Surface* shown = SDL_GetWindowSurface(app.sdl_window());
  cairo_surface_t* frame = app.compositor().frame();
  if (!shown || shown->w != app.compositor().width() || shown->h != app.compositor().height()) return -1;
  SDL_Surface* in_argb = SDL_ConvertSurfaceFormat(shown, SDL_PIXELFORMAT_ARGB8888, 0);
  const auto* data = cairo_image_surface_get_data(frame);
  const int stride = cairo_image_surface_get_stride(frame);
  int differ = 0;
  for (int y = 0; y < in_argb->h; ++y) {
    const auto* want = reinterpret_cast<const uint32_t*>(data + y * stride);
    const auto* row = static_cast<const uint8_t*>(in_argb->pixels) + y * in_argb->pitch;
    const auto* got = reinterpret_cast<const uint32_t*>(row);
    for (int x = 0; x < in_argb->w; ++x) differ += (want[x] & 0xffffff) != (got[x] & 0xffffff);
  }
  SDL_FreeSurface(in_argb);
  return differ;
}

}  // namespace cupid
