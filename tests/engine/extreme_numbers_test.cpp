// Layouts and texts are untrusted: numbers far outside any sane range are bounded where they
// are read, so painting never hangs and nothing overflows (the sanitizer build checks the
// latter for every case here).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/compositor.h"
#include "engine/label.h"
#include "engine/layout_loader.h"
#include "engine/panel.h"
#include "engine/scene_tree.h"
#include "platform/dev_log.h"
#include "temp_package.h"

namespace cupid {
namespace {

// False for NaN as well as for either infinity, so a sum that overflowed or an infinity minus an
// infinity is caught on both axes.
bool finite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

TEST(ExtremeNumbers, HugeShadowIsBoundedWithOneWarningNamingFileAndKey) {
  testing::TempPackage package;
  package.write("scenes/Shadow.json", R"({"type": "Panel", "name": "Card", "anchors": "full",
    "style": {"bg": "#FFFFFF", "shadow_color": "#00000080", "shadow_size": 100000000}})");
  // Capturing starts before the load, since the warning checked below comes from reading the file.
  devlog::Capture log;
  LayoutLoader loader;
  std::unique_ptr<Widget> card = loader.load("scenes/Shadow.json");
  ASSERT_NE(card, nullptr);
  // Exactly one: a silent bound fails here, and so does a warning repeated for the same key.
  EXPECT_EQ(log.count("shadow_size"), 1);
  EXPECT_TRUE(log.contains("scenes/Shadow.json"));
  // The cast is unchecked and relies on the layout's root having type Panel.
  auto& panel = static_cast<Panel&>(*card);
  EXPECT_LE(panel.style().shadow_size, BoxStyle::MAX_SHADOW_SIZE);

  // Also when code sets one: painting stays a bounded amount of work.
  SceneTree tree({200, 100});
  // This panel never passes through the loader, so the bound applied while reading a layout can't
  // help it.
  Panel& direct = tree.root().add<Panel>();
  BoxStyle style = BoxStyle::flat(Color::rgb(1, 1, 1));
  style.shadow_color = Color::rgb(0, 0, 0);
  // Finite as a double, but far beyond what a float or an int holds.
  style.shadow_size = 1e300;
  direct.set_style(style);
  direct.set_offsets(20, 20, 120, 80);
  Compositor compositor;
  compositor.set_frame(200, 100, 1, {});
  tree.update_layout();
  compositor.render(tree);
  EXPECT_EQ(compositor.last_paints(), 1);
}

// The integers sit at the ends of the 32-bit range, where negating or adding overflows: the
// column's four children leave three gaps, and 3 * -2147483648 is -6442450944, which no 32-bit int
// holds.
TEST(ExtremeNumbers, LayoutsAndTextsBeyondAnyRangeStillLayOutAndPaint) {
  testing::TempPackage package;
  package.write("scenes/Extreme.json", R"({"type": "Margin", "name": "Root", "anchors": "full",
    "margins": [-2147483648, -2147483648, 2147483647, -1e300],
    "children": [{"type": "VBox", "name": "Column", "separation": -2147483648, "children": [
      {"type": "Label", "name": "Spaced", "text": "一\n二\n三", "line_spacing": 1e300, "font_size": 1e300,
       "wrap": "word"},
      {"type": "Label", "name": "Tight", "text": "一\n二", "line_spacing": -1e300, "font_size": -5},
      {"type": "Label", "name": "Marked", "wrap": "word",
       "text": "[font_size=2147483647]大[/font_size][font_size=1]小[/font_size]"},
      {"type": "Panel", "name": "Box", "min_size": [2147483647, 1e300],
       "style": {"bg": "#FFFFFF", "radius": -2147483648, "border_width": 1e300, "border_color": "#000000",
                 "shadow_color": "#00000080", "shadow_size": 1e300, "shadow_offset": [1e300, -1e300],
                 "margins": [-2147483648, 0, 2147483647, 0]}}]}]})");
  devlog::Capture log;
  LayoutLoader loader;
  std::unique_ptr<Widget> loaded = loader.load("scenes/Extreme.json");
  ASSERT_NE(loaded, nullptr);
  SceneTree tree({400, 300});
  // The tree takes ownership here and loaded is left null, so later lines go through root.
  Widget& root = tree.root().add_child(std::move(loaded));
  Compositor compositor;
  compositor.set_frame(400, 300, 1, {});
  tree.update_layout();
  compositor.render(tree);
  // Rendering again after a step also covers a frame that follows elapsed time, not just the first
  // one.
  tree.step(0.016);
  compositor.render(tree);
  for (const char* name : {"Root", "Column", "Spaced", "Tight", "Marked", "Box"}) {
    // The loaded root is matched by its own name first; find is asked only for the widgets beneath
    // it.
    Widget* w = root.name() == name ? &root : root.find(name);
    ASSERT_NE(w, nullptr) << name;
    EXPECT_TRUE(finite(w->size())) << name;
    EXPECT_TRUE(finite(w->position())) << name;
  }
  EXPECT_GT(root.find<Label>("Marked")->measure(-1).y, 0);
}

}  // namespace
}  // namespace cupid
