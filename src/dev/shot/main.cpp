// cupid-shot LAYOUT OUT.png [WIDTHxHEIGHT]: renders a layout file to a PNG without a display,
// so layout authors can look at their work (and the screenshot tour can build on it).
#include <cstdio>
#include <memory>
#include <string>

#include "engine/app.h"
#include "engine/default_font.h"
#include "engine/layout_loader.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "ui/ui_widgets.h"

namespace {

constexpr const char* USAGE = "usage: cupid-shot LAYOUT OUT.png [WIDTHxHEIGHT]\n";
// Frames stepped before the shot, so start-up work queued for the next frame has run.
constexpr int SETTLE_FRAMES = 3;

bool parse_size(const std::string& text, int& w, int& h) {
  char x = 0;
  return std::sscanf(text.c_str(), "%d%c%d", &w, &x, &h) == 3 && (x == 'x' || x == 'X') && w > 0 && h > 0 &&
         w <= 16384 && h <= 16384;
}

// A package path, or else a file on disk (a layout being written outside the package).
std::unique_ptr<cupid::Widget> load(const std::string& path) {
  cupid::LayoutLoader loader;
  if (cupid::Resources::shared().exists(path)) return loader.load(path);
  if (auto text = cupid::read_file(path)) return loader.load_text(*text, path);
  return loader.load(path);  // reports it as unreadable
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fputs(USAGE, stderr);
    return 2;
  }
  int width = int(cupid::DESIGN_SIZE.x), height = int(cupid::DESIGN_SIZE.y);
  if (argc == 4 && !parse_size(argv[3], width, height)) {
    std::fputs(USAGE, stderr);
    return 2;
  }
  cupid::setup_default_font(cupid::package_root());
  cupid::register_ui_widgets();
  cupid::App app(cupid::AppOptions{.window = false, .width = width, .height = height});
  app.follow_window_size(true);
  std::unique_ptr<cupid::Widget> root = load(argv[1]);
  if (!root) return 1;
  // Screens fill the canvas as the shell stretches them; other layouts keep their anchors.
  const bool is_screen = dynamic_cast<cupid::Screen*>(root.get()) != nullptr;
  cupid::Widget& shown = app.tree().root().add_child(std::move(root));
  if (is_screen) shown.set_full_rect();
  for (int i = 0; i < SETTLE_FRAMES; ++i) app.step(0);
  if (!app.save_png(argv[2])) {
    std::fprintf(stderr, "cupid-shot: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
