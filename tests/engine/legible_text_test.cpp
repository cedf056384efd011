// Text stays legible on small windows: no label, rich label or button caption is laid out
// so small that its Chinese characters are drawn under MIN_TEXT_PIXELS frame pixels, and
// containers give the larger text room.
#include <gtest/gtest.h>

#include "engine/app.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/scene_tree.h"

namespace cupid {
namespace {

// What the player sees: a Chinese character drawn at least MIN_TEXT_PIXELS frame pixels tall,
// not merely a font of that size (its characters draw a little shorter than the font size).
TEST(LegibleText, SmallScalesRaiseTheTextUntilItsCharactersAreDrawnTwelvePixelsTall) {
  struct Case {
    double scale;
    double font_size;
    bool raised;
  };
  const Case cases[] = {
      {1.0, 20, false},   // design size: as written
      {0.591, 14, true},  // 960 x 450
      {0.591, 20, true},  // 20 px at 960 x 450 is a 11.8 px font
      {0.591, 30, false}, // already large enough
      {2.0, 10, false},   // large windows never shrink text
      {1.0, 12, true},    // a 12 px font draws its characters shorter than 12 px
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << " size " << c.font_size);
    SceneTree tree;
    tree.set_pixel_scale(c.scale);
    auto& label = tree.root().add<Label>("2天");
    label.set_font_size(c.font_size);
    tree.update_layout();
    const double drawn = label.ideograph_line_height() * c.scale;
    EXPECT_GE(drawn, MIN_TEXT_PIXELS - 0.01);
    if (c.raised) {
      EXPECT_GT(label.effective_font_size(), c.font_size);
      EXPECT_LT(drawn, MIN_TEXT_PIXELS + 0.5) << "raised to the floor, not past it";
    } else {
      EXPECT_EQ(label.effective_font_size(), c.font_size);
    }
    EXPECT_GE(label.minimum_size().y, label.effective_font_size()) << "the minimum grows with the text";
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

  tree.set_pixel_scale(0.5);
  tree.update_layout();
  EXPECT_GE(label.effective_font_size(), 24);
  EXPECT_EQ(button.caption().effective_font_size(), label.effective_font_size());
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
      {"会面", 30, 0.5, false},  // floor about 28
      {"会面", 16, 0.5, true},
      {"会面", 16, 1.5, false},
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
  // The 8 px span is raised to the floor, above 24: narrower than the 30 px text, but not by much.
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
