#include "dev/shot/layout_shot.h"

#include <memory>

#include "engine/app.h"
#include "engine/layout_loader.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "platform/files.h"
#include "ui/ui_widgets.h"

namespace cupid::shot {

namespace {

// Frames stepped before the shot, so start-up work queued for the next frame has run.
constexpr int SETTLE_FRAMES = 3;

// A package path, or else a file on disk (a layout being written outside the package).
std::unique_ptr<Widget> load(const std::string& path) {
  LayoutLoader loader;
  if (Resources::shared().exists(path)) return loader.load(path);
  if (auto text = read_file(path)) return loader.load_text(*text, path);
  return loader.load(path);  // reports it as unreadable
}

}  // namespace

bool shoot_layout(const std::string& layout, const std::string& out_png, int width, int height, std::ostream& err) {
  register_ui_widgets();
  App app(AppOptions{.window = false, .width = width, .height = height});
  app.follow_window_size(true);
  std::unique_ptr<Widget> root = load(layout);
  if (!root) return false;
  // Screens fill the canvas as the shell stretches them; other layouts keep their anchors.
  const bool is_screen = dynamic_cast<Screen*>(root.get()) != nullptr;
  Widget& shown = app.tree().root().add_child(std::move(root));
  if (is_screen) shown.set_full_rect();
  for (int i = 0; i < SETTLE_FRAMES; ++i) app.step(0);
  if (!app.save_png(out_png)) {
    err << "cupid-shot: cannot write " << out_png << "\n";
    return false;
  }
  return true;
}

}  // namespace cupid::shot
