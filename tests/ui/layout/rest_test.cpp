// Every screen and overlay, once its entrance is over, rests: nothing is laid out again and
// nothing composed until the player does something, and the loop may sleep (at most until a
// timer fires).
#include <gtest/gtest.h>

#include <string>

#include "engine/label.h"
#include "engine/scene_tree.h"
#include "engine/timer.h"
#include "layout/layout_rig.h"
#include "layout/layout_states.h"

namespace cupid::testing {
namespace {

constexpr double FRAME = 1.0 / 60;

TEST(Rest, EveryStateComesToRestAndStaysThere) {
  for (const LayoutState& s : layout_states()) {
    SCOPED_TRACE(s.name);
    LayoutRig rig(1624, 750);
    s.build(rig);
    // Past the setup tip's first change, so the two seconds watched hold none.
    rig.settle(6.5);
    SceneTree& tree = rig.app.tree();
    // The rig has no window: its frames are composed here, as the window's loop would.
    rig.app.compositor().render(tree);
    int awake = 0, composed = 0;
    for (int i = 0; i < 120; ++i) {
      awake += tree.seconds_of_rest() < FRAME;
      tree.step(FRAME);
      composed += !rig.app.compositor().render(tree).empty();
    }
    EXPECT_EQ(awake, 0) << s.name << " keeps the loop awake";
    EXPECT_EQ(composed, 0) << s.name << " keeps composing";
  }
}

// The setup screen's tip changes on its own: only the tip is drawn again, only while it fades.
TEST(Rest, TheSetupTipRepaintsItsOwnPlaceOnlyWhileItFades) {
  LayoutRig rig(1624, 750);
  const LayoutState* setup = nullptr;
  for (const LayoutState& s : layout_states()) {
    if (s.name == "setup") setup = &s;
  }
  ASSERT_NE(setup, nullptr);
  setup->build(rig);
  rig.settle(1.0);
  SceneTree& tree = rig.app.tree();
  rig.app.compositor().render(tree);
  const Widget* tip = tree.root().find("TipLabel");
  const auto* timer = static_cast<const Timer*>(tree.root().find("TipTimer"));
  ASSERT_NE(tip, nullptr);
  ASSERT_NE(timer, nullptr);
  const double scale = tree.pixel_scale();
  Rect around = tip->canvas_rect();
  around = {around.x * scale - 2, around.y * scale - 2, around.w * scale + 4, around.h * scale + 4};
  int awake = 0;
  const int frames = static_cast<int>(timer->wait_time() / FRAME) + 60;
  for (int i = 0; i < frames; ++i) {
    awake += tree.seconds_of_rest() < FRAME;
    tree.step(FRAME);
    for (const Rect& r : rig.app.compositor().render(tree)) {
      const bool inside = r.x >= around.x && r.y >= around.y && r.right() <= around.right() &&
                          r.bottom() <= around.bottom();
      EXPECT_TRUE(inside) << "a repaint beyond the tip, frame " << i;
    }
  }
  EXPECT_GT(awake, 0) << "the tip changed";
  EXPECT_LE(awake, 40) << "only its fade keeps the loop awake";
}

}  // namespace
}  // namespace cupid::testing
