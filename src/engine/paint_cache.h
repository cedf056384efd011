#pragma once
// What the compositor remembers of one widget: its painted surface and where it last stood.
#include <cairo.h>

#include "engine/color.h"
#include "engine/geometry.h"

namespace cupid {

struct PaintCache {
  PaintCache() = default;
  PaintCache(const PaintCache&) = delete;
  PaintCache& operator=(const PaintCache&) = delete;
  ~PaintCache() {
    if (surface) cairo_surface_destroy(surface);
    if (untinted) cairo_surface_destroy(untinted);
  }

  // The widget's own drawing, rasterized at `raster_scale` pixels per canvas unit.
  cairo_surface_t* surface = nullptr;
  // The same drawing before its tint, kept for a small surface once its tint changed: the
  // next tint is laid on a copy of it, and the widget is not painted again (a card turning
  // busy and back).
  cairo_surface_t* untinted = nullptr;
  // The local rectangle the surface covers.
  Rect extent;
  unsigned painted_version = 0;
  // The scale it was painted for, and the scale the surface really has (lower for widgets
  // too large to cache at full resolution).
  double raster_scale = 0;
  double surface_scale = 1;
  Color tint;
  Vec2 painted_size;
  // A solid rectangle on whole frame pixels: the surface is its one pixel of colour, filled
  // over the rectangle when composed.
  bool solid = false;

  // As composed last time: map to frame pixels, opacity, shown, bounds in frame pixels.
  Transform transform;
  double alpha = 1;
  bool shown = false;
  // Compositions in a row it has been hidden for.
  int hidden_for = 0;
  Rect bounds;
  Rect clip;
};

}  // namespace cupid
