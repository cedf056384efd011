#pragma once
// Small PNG pictures written into a test package, for the widgets that load pictures.
#include <cairo.h>

#include <filesystem>
#include <string>

namespace cupid::testing {

// A flat-coloured PNG of that size at the absolute path, creating its folders.
inline void write_png(const std::string& path, int width, int height) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0.9, 0.6, 0.7);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
}

}  // namespace cupid::testing
