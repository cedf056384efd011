// The screen shell: screen changes, deferred removal, data hand-over, the "main" lookup,
// and the scaling rule for window sizes.
#include <gtest/gtest.h>

#include "engine/app.h"
#include "engine/canvas_fit.h"
#include "engine/layout_loader.h"
#include "engine/scene_tree.h"
#include "engine/screen.h"
#include "engine/screen_shell.h"
#include "engine/widget_registry.h"
#include "platform/dev_log.h"
#include "platform/value.h"
#include "temp_package.h"

namespace cupid {
namespace {

// A screen that remembers the data it was shown with.
class EndingLikeScreen : public Screen {
 public:
  std::string_view class_name() const override { return "EndingLikeScreen"; }
  // Keeps a copy, so a test can look at the data after show_screen has returned.
  void on_show(const Value& data) override { shown_with = data; }
  Value shown_with;
};

// Members are built in declaration order: the shell is added to the tree, so the tree must be
// declared before it. The package comes first and is therefore destroyed last.
struct ShellFixture : ::testing::Test {
  testing::TempPackage package;
  SceneTree tree{{1624, 750}};
  ScreenShell& shell = tree.root().add<ScreenShell>();

  void SetUp() override {
    // E.json names this type, so it has to be registered before any test loads that layout.
    WidgetRegistry::shared().add<EndingLikeScreen>("EndingLikeScreen");
    package.write("scenes/A.json", R"({"type": "Screen", "name": "A"})");
    package.write("scenes/B.json", R"({"type": "Screen", "name": "B", "children": [{"type": "Label", "name": "T"}]})");
    package.write("scenes/E.json", R"({"type": "EndingLikeScreen", "name": "E"})");
  }
};

TEST_F(ShellFixture, StartRegistersMainAndShowsTheFirstScreenStretched) {
  // Runs without an App, so the canvas keeps the size given to the tree and the test steps the
  // tree itself.
  shell.start(nullptr, "scenes/A.json");
  tree.step(0.016);
  EXPECT_EQ(ScreenShell::find(tree), &shell);
  ASSERT_NE(shell.current_screen(), nullptr);
  EXPECT_EQ(shell.current_screen()->name(), "A");
  // A.json gives no size or anchors; the stretching comes from the shell, and it has to hold again
  // after the canvas changes below.
  EXPECT_EQ(shell.current_screen()->rect(), (Rect{0, 0, 1624, 750}));
  tree.set_canvas_size({1624, 913.5});
  tree.step(0.016);
  EXPECT_EQ(shell.current_screen()->rect(), (Rect{0, 0, 1624, 913.5}));
}

TEST(ShellStart, PackagedRootLayoutIsTheShell) {
  auto main = LayoutLoader().load("scenes/Main.json");
  // dynamic_cast of a null pointer gives null, so this also stops the test when the layout fails
  // to load.
  ASSERT_NE(dynamic_cast<ScreenShell*>(main.get()), nullptr);
  EXPECT_EQ(main->name(), "Main");
}

TEST(ShellStart, OnADesktopTheCanvasFollowsTheScalingRule) {
  testing::TempPackage package;
  package.write("scenes/A.json", R"({"type": "Screen", "name": "A"})");
  App app(AppOptions{.window = false, .width = 1920, .height = 1080});
  ScreenShell& shell = app.tree().root().add<ScreenShell>();
  // Passing the App lets the shell make the canvas follow the window; an App on its own keeps the
  // design canvas. At 1920 wide the scale is 1920 / 1624, so the height becomes 1080 * 1624 / 1920
  // = 913.5.
  shell.start(&app, "scenes/A.json");
  app.step(0);
  EXPECT_EQ(app.tree().canvas_size(), (Vec2{1624, 913.5}));
  EXPECT_EQ(shell.current_screen()->size(), (Vec2{1624, 913.5}));
  app.window_resized(3000, 1000);
  app.step(0);
  // For this wide window the height limits the scale: 1000 / 750, so the width is 3000 * 750 /
  // 1000 = 2250.
  EXPECT_EQ(shell.current_screen()->size(), (Vec2{2250, 750}));
}

// The current screen changes at once, but the replaced ones are removed only by the next step.
// Hence three children (A, B and E) before it and one after it.
TEST_F(ShellFixture, TwoChangesInOneFrameLeaveOnlyTheSecondScreen) {
  shell.start(nullptr, "scenes/A.json");
  tree.step(0.016);
  shell.show_screen("scenes/B.json");
  shell.show_screen("scenes/E.json");
  // Until the frame ends the old screens still exist, drawn below the new one.
  EXPECT_EQ(shell.child_count(), 3);
  EXPECT_EQ(shell.child(2), shell.current_screen());
  tree.step(0.016);
  // Stops here on failure, because the next line reads child 0.
  ASSERT_EQ(shell.child_count(), 1);
  EXPECT_EQ(shell.child(0)->name(), "E");
}

TEST_F(ShellFixture, DataGoesToOnShowAndIsIgnoredByScreensWithout) {
  shell.start(nullptr, "scenes/A.json");
  shell.show_screen("scenes/E.json", Value{{"ending_id", "cupid"}});
  // No step is needed in between: the new screen is current, and its on_show has run, by the time
  // show_screen returns.
  auto* ending = dynamic_cast<EndingLikeScreen*>(shell.current_screen());
  ASSERT_NE(ending, nullptr);
  EXPECT_EQ(text_of(ending->shown_with, "ending_id"), "cupid");
  shell.show_screen("scenes/B.json", Value{{"ending_id", "x"}});
  // B is a plain Screen that does nothing with the data, and the change must still succeed.
  EXPECT_EQ(shell.current_screen()->name(), "B");
}

TEST_F(ShellFixture, UnloadableLayoutIsReportedAndLeavesNoScreen) {
  shell.start(nullptr, "scenes/A.json");
  // The capture has to exist before the failing call in order to see its message.
  devlog::Capture log;
  shell.show_screen("scenes/Missing.json");
  EXPECT_TRUE(log.contains("无法加载场景：scenes/Missing.json"));
  // A failed load does not fall back to the old screen: the current screen is null at once, and A
  // itself goes with the next step.
  EXPECT_EQ(shell.current_screen(), nullptr);
  tree.step(0.016);
  EXPECT_EQ(shell.child_count(), 0);
  // The next good change works again.
  shell.show_screen("scenes/B.json");
  EXPECT_NE(shell.current_screen(), nullptr);
}

TEST(ScalingRule, CanvasForWindowShapes) {
  struct Case {
    int w, h;
    Vec2 canvas;
    double scale;
    Vec2 offset;
  };
  // The scale is the smaller of w / 1624 and h / 750, and the canvas is the window divided by it.
  // For 2100 x 900 that is min(1.293, 1.2) = 1.2, so 1750 x 750. For 960 x 450 the width decides,
  // 0.591 against 0.6, and the height becomes 450 * 1624 / 960 = 761.25.
  const Case cases[] = {
      {1624, 750, {1624, 750}, 1, {0, 0}},
      {2100, 900, {1750, 750}, 1.2, {0, 0}},                                          // exactly 21:9: expands
      {1920, 1080, {1624, 913.5}, 1920.0 / 1624, {0, 0}},                              // 16:9: taller canvas, no bars
      {960, 450, {1624, 761.25}, 960.0 / 1624, {0, 0}},                               // the minimum window
      {1200, 900, {1624, 1218}, 1200.0 / 1624, {0, 0}},                               // 4:3: taller still
      {2560, 1080, {2560 * 750.0 / 1080, 750}, 1.44, {0, 0}},                        // wider than 21:9: no bars
      {3440, 1440, {3440 * 750.0 / 1440, 750}, 1440.0 / 750, {0, 0}},                 // ultrawide: no bars
      {1080, 1920, {1624, 1920 * 1624.0 / 1080}, 1080.0 / 1624, {0, 0}},              // portrait
  };
  for (const Case& c : cases) {
    auto fit = fit_canvas(c.w, c.h);
    // The result is optional, so the test must stop before reading an empty one.
    ASSERT_TRUE(fit) << c.w << "x" << c.h;
    EXPECT_NEAR(fit->canvas.x, c.canvas.x, 1e-6) << c.w << "x" << c.h;
    EXPECT_NEAR(fit->canvas.y, c.canvas.y, 1e-6) << c.w << "x" << c.h;
    EXPECT_NEAR(fit->scale, c.scale, 1e-9) << c.w << "x" << c.h;
    EXPECT_NEAR(fit->offset.x, c.offset.x, 1e-6) << c.w << "x" << c.h;
    EXPECT_NEAR(fit->offset.y, c.offset.y, 1e-6) << c.w << "x" << c.h;
    // The canvas covers the window exactly.
    EXPECT_NEAR(fit->canvas.x * fit->scale, c.w, 1e-6) << c.w << "x" << c.h;
    EXPECT_NEAR(fit->canvas.y * fit->scale, c.h, 1e-6) << c.w << "x" << c.h;
  }
  // A window without height has no usable scale, and the result is empty.
  EXPECT_FALSE(fit_canvas(1920, 0));
}

TEST(ScalingRule, UnfollowedWindowKeepsTheDesignCanvasWhole) {
  // Mobile and web: the shell does not apply the rule.
  App app(AppOptions{.window = false, .width = 1920, .height = 1080});
  EXPECT_EQ(app.tree().canvas_size(), DESIGN_SIZE);
  EXPECT_DOUBLE_EQ(app.fit().scale, 1920 / 1624.0);
  // The design canvas is fitted whole and centred: at scale 1.182 it is about 886.7 high, which
  // leaves bars of about 96.7 above and below.
  EXPECT_DOUBLE_EQ(app.fit().offset.y, (1080 - 750 * 1920 / 1624.0) / 2);
  app.window_resized(1000, 1000);
  EXPECT_EQ(app.tree().canvas_size(), DESIGN_SIZE);
}

TEST(ScalingRule, HeightZeroChangesNothingInTheApp) {
  App app(AppOptions{.window = false, .width = 1920, .height = 1080});
  app.follow_window_size(true);
  EXPECT_NEAR(app.tree().canvas_size().y, 913.5, 1e-9);
  // The last canvas stays in place for a zero height, and the next usable size is applied as
  // normal.
  app.window_resized(1920, 0);
  EXPECT_NEAR(app.tree().canvas_size().y, 913.5, 1e-9);
  app.window_resized(3000, 1000);
  EXPECT_EQ(app.tree().canvas_size(), (Vec2{2250, 750}));
}

}  // namespace
}  // namespace cupid
