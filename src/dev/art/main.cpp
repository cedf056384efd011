// cupid-art: draws the UI art that the theme and the event tags name, into the package.
//   cupid-art [--out DIR] [--only NAME] [--sheet FILE] [--scale K]
// DIR is a package root (default: the packaged one); the pictures go to their package paths
// under it, the launcher icons under dist/icons. NAME is a picture's file name without extension (card_base_male, ...). --sheet also
// writes a contact sheet of every picture to FILE. --scale draws at K times the design size
// instead of 2, for a closer look (not for the package). The output depends only on this program and
// the Cairo it is built with: the same bytes on every run.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "pieces.h"
#include "platform/files.h"
#include "platform/paths.h"

int main(int argc, char** argv) {
  std::string out = cupid::package_root();
  std::string only;
  std::string sheet;
  double scale = art::SCALE;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      out = argv[++i];
    } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
      only = argv[++i];
    } else if (std::strcmp(argv[i], "--sheet") == 0 && i + 1 < argc) {
      sheet = argv[++i];
    } else if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) {
      scale = std::atof(argv[++i]);
      if (!(scale > 0 && scale <= 16)) {
        std::fprintf(stderr, "cupid-art: --scale wants a number in (0, 16]\n");
        return 2;
      }
    } else {
      std::fprintf(stderr, "usage: cupid-art [--out DIR] [--only NAME] [--sheet FILE] [--scale K]\n");
      return 2;
    }
  }
  bool ok = true;
  bool any = false;
  // The scalable launcher icon is vector paint, written as SVG rather than pixels. It comes
  // first: Cairo numbers the SVG's groups by the surfaces made before it in the process.
  if (only.empty() || only == "app_icon_svg") {
    any = true;
    const std::string path = cupid::join_path(out, art::app_icon_path("scalable", "svg"));
    if (!cupid::make_directories(std::filesystem::path(path).parent_path().string()) ||
        !art::write_app_icon_svg(path)) {
      std::fprintf(stderr, "cupid-art: cannot write %s\n", path.c_str());
      ok = false;
    } else {
      std::printf("%-52s scalable\n", path.c_str());
    }
  }
  for (const art::Piece& piece : art::pieces()) {
    if (!only.empty() && only != piece.name) continue;
    any = true;
    const std::string path = cupid::join_path(out, piece.path);
    const std::string dir = std::filesystem::path(path).parent_path().string();
    art::Surface img = piece.draw(scale);
    if (!cupid::make_directories(dir) || !art::write_png(img.get(), path)) {
      std::fprintf(stderr, "cupid-art: cannot write %s\n", path.c_str());
      ok = false;
      continue;
    }
    std::printf("%-52s %4d x %-4d\n", path.c_str(), cairo_image_surface_get_width(img.get()),
                cairo_image_surface_get_height(img.get()));
  }
  if (!any) {
    std::fprintf(stderr, "cupid-art: no picture named %s\n", only.c_str());
    return 2;
  }
  if (!sheet.empty()) {
    if (art::write_contact_sheet(sheet)) {
      std::printf("contact sheet: %s\n", sheet.c_str());
    } else {
      std::fprintf(stderr, "cupid-art: cannot write %s\n", sheet.c_str());
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
