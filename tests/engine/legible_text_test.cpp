// Text stays legible on small windows: no label, rich label or button caption is laid out
// smaller than MIN_TEXT_PIXELS frame pixels, and containers give the larger text room.
#include <gtest/gtest.h>

#include "engine/app.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/scene_tree.h"

namespace cupid {
namespace {

TEST(LegibleText, SmallScalesRaiseTheLaidOutSizeAndTheMinimum) {
  struct Case {
    double scale;
    double font_size;
    double expected;
  };
  const Case cases[] = {
      {1.0, 14, 14},            // design size: as written
      {0.591, 14, 12 / 0.591},  // 960 x 450: raised to 12 frame pixels
      {0.591, 30, 30},          // already large enough
      {2.0, 10, 10},            // large windows never shrink text
      {1.0, 9, 12},             // below the floor even at design size
  };
  for (const Case& c : cases) {
    SceneTree tree;
    tree.set_pixel_scale(c.scale);
    auto& label = tree.root().add<Label>("一天的会面");
    label.set_font_size(c.font_size);
    tree.update_layout();
    EXPECT_NEAR(label.effective_font_size(), c.expected, 1e-9) << "scale " << c.scale << " size " << c.font_size;
    EXPECT_GE(label.minimum_size().y, c.expected) << "scale " << c.scale << " size " << c.font_size;
  }
}

TEST(LegibleText, AScaleChangeRelaysTheTextOutAndItsContainerGrows) {
  SceneTree tree({400, 200});
  auto& column = tree.root().add<VBox>();
  auto& label = column.add<Label>("会面");
  label.set_font_size(14);
  auto& button = column.add<Button>("确认");
  button.caption().set_font_size(14);
  tree.update_layout();
  const double column_at_one = column.minimum_size().y;
  const double label_at_one = label.minimum_size().x;
  const double button_at_one = button.minimum_size().y;

  tree.set_pixel_scale(0.5);  // 12 / 0.5 = 24 canvas units
  tree.update_layout();
  EXPECT_EQ(label.effective_font_size(), 24);
  EXPECT_EQ(button.caption().effective_font_size(), 24);
  EXPECT_GT(label.minimum_size().x, label_at_one * 1.5);
  EXPECT_GT(button.minimum_size().y, button_at_one);
  EXPECT_GT(column.minimum_size().y, column_at_one);

  tree.set_pixel_scale(1);
  tree.update_layout();
  EXPECT_EQ(label.minimum_size().x, label_at_one) << "back to the design scale, back to the design size";
  EXPECT_EQ(column.minimum_size().y, column_at_one);
}

// Only text the floor raises, before or after, is laid out and drawn again at a new scale;
// the rest keeps its layout, and the compositor redraws it at the new scale.
TEST(LegibleText, AScaleChangeTheFloorDoesNotReachKeepsTheLayout) {
  struct Case {
    const char* text;
    double font_size;
    double to_scale;
    bool laid_out_again;
  };
  const Case cases[] = {
      {"会面", 30, 1.5, false},
      {"会面", 30, 0.5, false},  // floor 24
      {"会面", 14, 0.5, true},
      {"会面", 14, 1.5, false},
      {"[font_size=10]会[/font_size]面", 30, 1.5, true},  // the span was raised to 12
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " " << c.font_size << " to " << c.to_scale);
    SceneTree tree({400, 200});
    auto& label = tree.root().add<RichLabel>(c.text);
    label.set_font_size(c.font_size);
    auto& button = tree.root().add<Button>("确认");
    button.caption().set_font_size(c.font_size);
    tree.update_layout();
    const double width = label.measure(-1).x;
    const unsigned label_version = label.paint_version(), button_version = button.paint_version();
    tree.set_pixel_scale(c.to_scale);
    tree.update_layout();
    EXPECT_EQ(label.paint_version() != label_version, c.laid_out_again);
    if (std::string(c.text).find('[') == std::string::npos) {
      EXPECT_EQ(button.paint_version() != button_version, c.laid_out_again);
    }
    if (!c.laid_out_again) EXPECT_EQ(label.measure(-1).x, width);
  }
}

TEST(LegibleText, MarkupSizesAreRaisedToo) {
  SceneTree tree;
  auto& plain = tree.root().add<RichLabel>("甲乙");
  plain.set_font_size(30);
  auto& small = tree.root().add<RichLabel>("[font_size=8]甲乙[/font_size]");
  small.set_font_size(30);
  tree.set_pixel_scale(0.5);
  tree.update_layout();
  // The 8 px span is laid out at 24: narrower than the 30 px text, but not by much.
  EXPECT_GT(small.measure(-1).x, plain.measure(-1).x * 0.75);
}

TEST(LegibleText, TheAppSetsTheScaleFromTheWindowFit) {
  App app(AppOptions{.window = false, .width = 960, .height = 450});
  app.follow_window_size(true);
  EXPECT_NEAR(app.tree().pixel_scale(), 960.0 / 1624.0, 1e-9);
  app.window_resized(1920, 1080);
  EXPECT_NEAR(app.tree().pixel_scale(), 1920.0 / 1624.0, 1e-9);
  app.step(0);
  EXPECT_TRUE(app.tree().is_at_rest()) << "no relayout at rest";
}

}  // namespace
}  // namespace cupid
