// Layout files: built with every widget class of the game, laid out and painted.
#include "engine/compositor.h"
#include "engine/layout_loader.h"
#include "engine/resources.h"
#include "engine/scene_tree.h"
#include "platform/dev_log.h"
#include "platform/paths.h"
#include "ui/ui_widgets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace cupid;
  // Widget classes and the resource root are process-wide, so they are set up once, before the
  // first layout is loaded.
  static const bool ready = [] {
    register_ui_widgets();
    Resources::shared().set_root(package_root());
    return true;
  }();
  (void)ready;
  devlog::Capture quiet;
  LayoutLoader loader;
  std::unique_ptr<Widget> root =
      loader.load_text(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
  // Text that yields no widget ends the run here; otherwise ownership of the root passes to the
  // tree.
  if (!root) return 0;
  SceneTree tree({320, 240});
  tree.root().add_child(std::move(root));
  Compositor compositor;
  compositor.set_frame(320, 240, 1, {});
  // Layout comes before the first paint; the second paint follows a frame step, so repainting an
  // already drawn tree is exercised too.
  tree.update_layout();
  compositor.render(tree);
  tree.step(0.016);
  compositor.render(tree);
  return 0;
}
