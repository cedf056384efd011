// Anchors, containers and text measurement: where widgets end up after a layout pass.
#include <cairo.h>
#include <glib.h>

#include <cmath>
#include <gtest/gtest.h>

#include "engine/box_container.h"
#include "engine/center_container.h"
#include "engine/flow_container.h"
#include "engine/grid_container.h"
#include "engine/image_rect.h"
#include "engine/label.h"
#include "engine/painter.h"
#include "engine/margin_container.h"
#include "engine/scene_tree.h"
#include "engine/scroll_container.h"

namespace cupid {
namespace {

// Returns the widget it was given, so an add<Widget>() call can be wrapped in place and the result
// still refers to the child inside the tree, not to a copy.
Widget& sized(Widget& w, double width, double height) {
  w.set_custom_minimum_size({width, height});
  return w;
}

// Anchors and offsets run left, top, right, bottom. Each edge lands at anchor times parent size
// plus offset. With margins, the right edge is 1 * 400 - 10 = 390 and the left is 10, which gives
// width 380; the bottom is 200 - 20 = 180 and the top 20, which gives height 160.
TEST(Anchors, PlaceChildrenByFractionsAndOffsets) {
  struct Case {
    double anchors[4];
    double offsets[4];
    Rect expected;
  };
  const Case cases[] = {
      {{0, 0, 1, 1}, {0, 0, 0, 0}, {0, 0, 400, 200}},               // full rect
      {{0, 0, 1, 1}, {10, 20, -10, -20}, {10, 20, 380, 160}},       // full rect with margins
      {{0.5, 0.5, 0.5, 0.5}, {-50, -25, 50, 25}, {150, 75, 100, 50}},  // centred
      {{1, 1, 1, 1}, {-60, -30, 0, 0}, {340, 170, 60, 30}},         // bottom-right corner
      {{0, 1, 1, 1}, {0, -40, 0, 0}, {0, 160, 400, 40}},            // bottom strip
  };
  for (const Case& c : cases) {
    SceneTree tree({400, 200});
    Widget& w = tree.root().add<Widget>();
    w.set_anchors(c.anchors[0], c.anchors[1], c.anchors[2], c.anchors[3]);
    w.set_offsets(c.offsets[0], c.offsets[1], c.offsets[2], c.offsets[3]);
    tree.update_layout();
    EXPECT_EQ(w.rect(), c.expected);
  }
}

// The bar's top edge is 600 - 40 = 560, so it sticks to the bottom of the new canvas. The offsets
// of the tiny widget span only 2 x 2, so its minimum of 30 x 20 wins, and it grows right and down
// from (10, 10).
TEST(Anchors, FollowTheCanvasAndGrowPastTooSmallOffsets) {
  SceneTree tree({400, 200});
  Widget& bar = tree.root().add<Widget>();
  bar.set_anchors(0, 1, 1, 1);
  bar.set_offsets(0, -40, 0, 0);
  Widget& tiny = tree.root().add<Widget>();
  tiny.set_offsets(10, 10, 12, 12);
  tiny.set_custom_minimum_size({30, 20});
  // No layout has run yet, so the rectangles below come from the 800 x 600 canvas alone.
  tree.set_canvas_size({800, 600});
  tree.update_layout();
  EXPECT_EQ(bar.rect(), (Rect{0, 560, 800, 40}));
  EXPECT_EQ(tiny.rect(), (Rect{10, 10, 30, 20}));
}

TEST(Containers, RowSharesSpareRoomByRatioAndSkipsHiddenChildren) {
  SceneTree tree({500, 100});
  HBox& row = tree.root().add<HBox>();
  row.set_full_rect();
  row.set_separation(10);
  Widget& fixed = sized(row.add<Widget>(), 100, 20);
  Widget& hidden = sized(row.add<Widget>(), 999, 20);
  // If a hidden child were counted, its 999 units and one more gap would use up the whole row.
  hidden.hide();
  Widget& one = row.add<Widget>();
  one.set_h_size_flags(SIZE_FILL | SIZE_EXPAND);
  Widget& three = row.add<Widget>();
  three.set_h_size_flags(SIZE_FILL | SIZE_EXPAND);
  three.set_stretch_ratio(3);
  Widget& centred = sized(row.add<Widget>(), 40, 20);
  centred.set_v_size_flags(SIZE_SHRINK_CENTER);
  tree.update_layout();
  // 500 - 100 - 40 - 3 gaps of 10 = 330 shared 1:3.
  EXPECT_EQ(fixed.rect(), (Rect{0, 0, 100, 100}));
  // The ratio of this child is left unset and counts as 1, so it gets 330 / 4 = 82.5. The next
  // child starts at 100 + 10 + 82.5 + 10 = 202.5 and takes 330 * 3 / 4 = 247.5.
  EXPECT_DOUBLE_EQ(one.rect().w, 82.5);
  EXPECT_DOUBLE_EQ(three.rect().x, 202.5);
  EXPECT_DOUBLE_EQ(three.rect().w, 247.5);
  // x is 202.5 + 247.5 + 10 = 460. Shrinking to the centre keeps the height at 20 and puts y at
  // (100 - 20) / 2 = 40, where the fixed child fills the full 100.
  EXPECT_EQ(centred.rect(), (Rect{460, 40, 40, 20}));
  // Expanding children without a minimum add no width, but their gaps still count: 100 + 40 + 3 *
  // 10 = 170.
  EXPECT_EQ(row.minimum_size(), (Vec2{170, 20}));
}

// An even split would give 150 each, less than the 250 that the first child needs. It keeps its
// minimum, and the other gets what is left, 50, so the row still adds up to 300.
TEST(Containers, ExpandingChildNeverShrinksBelowItsMinimum) {
  SceneTree tree({300, 100});
  HBox& row = tree.root().add<HBox>();
  row.set_full_rect();
  row.set_separation(0);
  Widget& big = sized(row.add<Widget>(), 250, 10);
  big.set_h_size_flags(SIZE_FILL | SIZE_EXPAND);
  Widget& small = row.add<Widget>();
  small.set_h_size_flags(SIZE_FILL | SIZE_EXPAND);
  tree.update_layout();
  EXPECT_DOUBLE_EQ(big.rect().w, 250);
  EXPECT_DOUBLE_EQ(small.rect().w, 50);
}

// The content is 50 + 12 + 50 = 112 high, which leaves 188 spare. Half of that, 94, goes above the
// first child, and the second starts at 94 + 50 + 12 = 156. Across the column the children fill
// all 100 units despite their minimum of 10.
TEST(Containers, ColumnAlignsItsChildrenWhenNoneExpands) {
  SceneTree tree({100, 300});
  VBox& col = tree.root().add<VBox>();
  col.set_full_rect();
  col.set_separation(12);
  col.set_alignment(BoxAlign::center);
  Widget& a = sized(col.add<Widget>(), 10, 50);
  Widget& b = sized(col.add<Widget>(), 10, 50);
  tree.update_layout();
  EXPECT_EQ(a.rect(), (Rect{0, 94, 100, 50}));
  EXPECT_EQ(b.rect(), (Rect{0, 156, 100, 50}));
}

TEST(Containers, GridFlowMarginAndCenter) {
  SceneTree tree({1000, 1000});
  GridContainer& grid = tree.root().add<GridContainer>();
  grid.set_columns(3);
  grid.set_separation(16, 16);
  // Heights run 50, 70, 90, 110, 130, and the tallest child sets the height of its row. The
  // minimum is therefore 100 + 110 + 120 + 2 * 16 = 362 wide and 90 + 16 + 130 = 236 high.
  for (int i = 0; i < 5; ++i) sized(grid.add<Widget>(), 100 + 10 * (i % 3), 50 + 20 * i);
  tree.update_layout();
  // Columns 100, 110, 120 wide; rows 90 and 130 high.
  EXPECT_EQ(grid.minimum_size(), (Vec2{362, 236}));
  // Child 4 sits in the second column of the second row: x = 100 + 16, y = 90 + 16.
  EXPECT_EQ(grid.child(4)->rect(), (Rect{116, 106, 110, 130}));

  FlowContainer& flow = tree.root().add<FlowContainer>();
  flow.set_separation(10, 5);
  // The offsets fix the width at 250 but give no height, so the final height comes from the lines
  // themselves: 20 + 5 + 20 = 45.
  flow.set_offsets(0, 0, 250, 0);
  for (int i = 0; i < 5; ++i) sized(flow.add<Widget>(), 70, 20);
  tree.update_layout();
  // Three fit in 250 (70 + 10 + 70 + 10 + 70), then a second line.
  EXPECT_EQ(flow.child(2)->rect(), (Rect{160, 0, 70, 20}));
  EXPECT_EQ(flow.child(3)->rect(), (Rect{0, 25, 70, 20}));
  EXPECT_DOUBLE_EQ(flow.size().y, 45);

  MarginContainer& margin = tree.root().add<MarginContainer>();
  // The order is left, top, right, bottom: 200 - 10 - 30 = 160 wide and 200 - 20 - 40 = 140 high.
  margin.set_margins({10, 20, 30, 40});
  margin.set_offsets(0, 0, 200, 200);
  Widget& inner = margin.add<Widget>();
  CenterContainer& center = inner.add<CenterContainer>();
  center.set_full_rect();
  Widget& dot = sized(center.add<Widget>(), 20, 10);
  tree.update_layout();
  EXPECT_EQ(inner.rect(), (Rect{10, 20, 160, 140}));
  // Rectangles are relative to the direct parent, so the margins do not show up here: (160 - 20) /
  // 2 = 70 and (140 - 10) / 2 = 65.
  EXPECT_EQ(dot.rect(), (Rect{70, 65, 20, 10}));
}

TEST(Containers, ScrollClampsItsOffsetToTheContent) {
  SceneTree tree({200, 100});
  ScrollContainer& scroll = tree.root().add<ScrollContainer>();
  scroll.set_full_rect();
  VBox& list = scroll.add<VBox>();
  for (int i = 0; i < 10; ++i) sized(list.add<Widget>(), 10, 36);
  tree.update_layout();
  // No separation is set on the list, so the 4 is the box's default gap. The content is 396 high
  // in a view of 100, which leaves 296 to scroll.
  EXPECT_DOUBLE_EQ(scroll.max_scroll().y, 10 * 36 + 9 * 4 - 100);
  scroll.set_scroll_vertical(1e6);
  tree.update_layout();
  // The huge offset is cut to 296, and scrolling moves the content up, hence the negative y.
  EXPECT_DOUBLE_EQ(list.rect().y, -296);
  EXPECT_DOUBLE_EQ(list.rect().w, 200);
  // The width still follows the content, but the height needs no room because the content can
  // scroll that way.
  EXPECT_EQ(scroll.minimum_size(), (Vec2{10, 0}));
}

TEST(LabelText, MeasuresOneLineAndGrowsWithTheText) {
  Label label("实习丘比特");
  label.set_font_size(30);
  // A width of -1 measures without any limit, so the text stays on one line.
  const Vec2 five = label.measure(-1);
  label.set_text("实习丘比特实习丘比特");
  const Vec2 ten = label.measure(-1);
  EXPECT_GT(five.x, 5 * 25);
  EXPECT_NEAR(ten.x, 2 * five.x, 2);
  EXPECT_DOUBLE_EQ(ten.y, five.y);
  // Characters are counted, not UTF-8 bytes, of which this text has thirty.
  EXPECT_EQ(label.character_count(), 10);
}

TEST(LabelText, WrapsChineseAtTheWidthAndKeepsPunctuationOffLineStarts) {
  SceneTree tree({1000, 1000});
  VBox& col = tree.root().add<VBox>();
  col.set_offsets(0, 0, 300, 0);
  Label& label = col.add<Label>();
  label.set_font_size(30);
  label.set_wrap(Wrap::word);
  // Twelve characters, then a comma that must not start the next line.
  label.set_text("除了身为爱情守护者你也可以，亲自下场成为关系中的一员。");
  tree.update_layout();
  const double one_line = Label("除").measure(-1).y;
  EXPECT_DOUBLE_EQ(label.size().x, 300);
  // About ten characters of size 30 fit in 300, and the text has 27, so two lines cannot hold it.
  EXPECT_GE(label.line_count(), 3);
  EXPECT_NEAR(label.size().y, label.line_count() * one_line, 2);
  // The column's height follows the wrapped text.
  EXPECT_DOUBLE_EQ(col.size().y, label.size().y);
  // Chinese line breaking: no line starts with a closing mark, whatever the width.
  Label probe("除了身为爱情守护者你也可以，亲自下场成为关系中的一员。好！");
  probe.set_wrap(Wrap::word);
  int breaks = 0;
  for (double width = 120; width < 500; width += 7) {
    EXPECT_LE(probe.measure(width).x, width);
    const auto lines = probe.lines(width);
    // Counts the line breaks over all widths. The check after the loop then proves that the text
    // really wrapped, since unwrapped text would pass the punctuation checks trivially.
    breaks += int(lines.size()) - 1;
    for (const std::string& line : lines) {
      EXPECT_FALSE(line.starts_with("，") || line.starts_with("。") || line.starts_with("！")) << width << ": " << line;
    }
  }
  EXPECT_GT(breaks, 50);
}

TEST(LabelText, NeverLeavesALoneLastCharacterOnItsOwnLine) {
  // Chinese lines, a second paragraph and a Latin tail: at every width where a paragraph
  // wraps, its last line holds at least two characters.
  const std::vector<std::string> texts = {"需牵引/纵情/恨意卡", "今天截止 · 消耗行动力 2 · 可选：牵引、纵情、恨意卡",
                                          "点手牌放入", "集市上有个双人套圈游戏。\n缺一个帮忙递圈的人。",
                                          "one two three a", "摄影师让两个人假装在聊天，他们假装着假装着，真聊上了。"};
  for (const std::string& text : texts) {
    Label probe(text);
    probe.set_font_size(20);
    probe.set_wrap(Wrap::word);
    // Widths stay below the unwrapped width, so the widest line has to break at each of them.
    const double whole = probe.measure(-1).x;
    int rebroken = 0;
    for (double width = 64; width < whole; width += 3) {
      const auto lines = probe.lines(width);
      EXPECT_LE(probe.measure(width).x, width + 1) << text << " at " << width;
      // No paragraph here is a single character, and no width is too narrow for two.
      for (size_t i = 1; i < lines.size(); ++i) {
        // A line may keep the newline or space it was broken at. These are stripped first, or a
        // lone character followed by a space would count as two.
        std::string line = lines[i];
        while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
        EXPECT_GE(g_utf8_strlen(line.c_str(), -1), 2) << text << " at " << width << ": " << line;
        // A last character with its full stop goes down with company, unless the line above
        // has none to spare.
        if (line.size() > 3 && g_utf8_strlen(line.c_str(), -1) == 2 && g_unichar_ispunct(g_utf8_get_char(g_utf8_offset_to_pointer(line.c_str(), 1)))) {
          // A line such as "了。" has two characters in six bytes and is checked here, while a
          // two-byte "a." is not. If the line above had three characters, one of them could have
          // come down too.
          EXPECT_LE(g_utf8_strlen(lines[i - 1].c_str(), -1), 2) << text << " at " << width << ": " << line;
        }
        ++rebroken;
      }
    }
    EXPECT_GT(rebroken, 0) << text << " never wrapped";
  }
}

// Wrapped by phrases, a line breaks only where the text allows it (a space, a zero-width
// space, after punctuation), never between two characters of a word written together; a
// phrase alone too long for the line wraps as plain text does rather than run past it.
TEST(LabelText, PhrasesBreakOnlyWhereTheTextAllows) {
  struct Case {
    const char* text;
    double glyphs;  // the line width, in characters
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"转正：正式丘比特", 6, {"转正：", "正式丘比特"}},
      {"可选\u200b牵引/恨意卡", 4, {"可选\u200b", "牵引/", "恨意卡"}},
      {"可选\u200b牵引卡", 3.5, {"可选\u200b", "牵引卡"}},
  };
  for (const Case& c : cases) {
    Label probe(c.text);
    probe.set_font_size(20);
    probe.set_wrap(Wrap::phrases);
    // The extra unit absorbs rounding in glyph widths. In the first case the width is 6 * 20 + 1 =
    // 121: the eight characters do not fit, and the phrase break after the colon is taken although
    // three more characters would fit on that line.
    EXPECT_EQ(probe.lines(c.glyphs * 20 + 1), c.lines) << c.text << " at " << c.glyphs << " characters";
    probe.set_wrap(Wrap::word);
    // Makes sure each case tells the two modes apart; otherwise phrase wrapping could silently act
    // as plain wrapping.
    EXPECT_NE(probe.lines(c.glyphs * 20 + 1), c.lines) << c.text << ": plain wrapping breaks it elsewhere";
  }
  Label too_long("点手牌放入");
  too_long.set_font_size(20);
  too_long.set_wrap(Wrap::word);
  const auto as_words = too_long.lines(3.5 * 20);
  too_long.set_wrap(Wrap::phrases);
  // Five characters need about 100 units and only 70 are given, with no place to break inside the
  // phrase, so the result must equal the plain wrapping stored above.
  EXPECT_EQ(too_long.lines(3.5 * 20), as_words);
  EXPECT_LE(too_long.measure(3.5 * 20).x, 3.5 * 20);
}

TEST(LabelText, VisibleCharactersDoNotChangeTheMeasuredSize) {
  Label label("[color=#D46585]玫瑰[/color]和你");
  RichLabel rich("[color=#D46585]玫瑰[/color]和你");
  EXPECT_EQ(rich.character_count(), 4);
  // A plain label treats the tags as text and counts them; the rich label counts only the four
  // characters between and after them.
  EXPECT_GT(label.character_count(), rich.character_count());
  const Vec2 full = rich.measure(-1);
  rich.set_visible_characters(1);
  // Showing fewer characters must not change the size, or the layout would shift while text is
  // being revealed.
  EXPECT_EQ(rich.measure(-1), full);
  EXPECT_EQ(rich.visible_characters(), 1);
}

// The lowest row of a painted text, in units of the label, at a painting scale.
double lowest_ink(const Label& label, double scale) {
  // The surface is twice as high as the label, so ink that runs past the measured height is
  // recorded instead of being clipped away.
  const int w = int(std::ceil(label.size().x * scale)) + 2, h = int(std::ceil(label.size().y * scale * 2)) + 2;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, scale, scale);
  Painter painter(cr);
  label.draw_text(painter, Color::rgb(0, 0, 0));
  cairo_destroy(cr);
  // Cairo requires a flush before the pixels are read directly.
  cairo_surface_flush(s);
  int lowest = -1;
  const unsigned char* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Byte 3 of a pixel is its alpha on little-endian machines. Rows are stepped by the stride,
      // which may be larger than 4 * w.
      if (data[y * cairo_image_surface_get_stride(s) + x * 4 + 3] > 0) lowest = y;
    }
  }
  cairo_surface_destroy(s);
  // Adding one turns the row index into the lower edge of that row, and a surface without ink
  // gives 0. Dividing by the scale returns to label units.
  return (lowest + 1) / scale;
}

TEST(LabelText, IsPaintedAsMeasuredAtEveryScale) {
  // Blank lines and wrapped lines are where Pango's scaled metrics drift.
  for (double font : {18.0, 22.0, 30.0}) {
    Label label("甲\n\n\n乙乙乙乙乙乙乙乙乙乙乙乙\n\n丙");
    label.set_font_size(font);
    label.set_line_spacing(4);
    label.set_wrap(Wrap::word);
    // The height is the one measured at width 120, so the painted ink is compared with exactly
    // what layout would reserve.
    label.set_size({120, label.measure(120).y});
    for (double scale : {1.0, 0.59, 0.79, 1.6}) {
      EXPECT_LE(lowest_ink(label, scale), label.size().y + 1) << "scale " << scale << " font " << font;
      // The last line holds a visible character, so its ink must also come near the bottom: at
      // font 30, within 18 units. Together with the check above, this catches drift in both
      // directions.
      EXPECT_GE(lowest_ink(label, scale), label.size().y - font * 0.6) << "scale " << scale << " font " << font;
    }
  }
}

// The bytes FF and FE never occur in valid UTF-8. Both good characters must survive, and the lower
// bound leaves open how many characters replace the broken bytes.
TEST(LabelText, BrokenUtf8IsRepairedNotPassedOn) {
  Label label(std::string("好\xff\xfe好"));
  EXPECT_GT(label.measure(-1).x, 0);
  EXPECT_GE(label.character_count(), 2);
}

}  // namespace
}  // namespace cupid

namespace cupid {
namespace {

// Fitting uses the smaller factor, 100 / 300, giving 100 x 100; covering uses the larger, 200 /
// 300, giving 200 x 200. The anchor then multiplies the leftover room, which is negative when the
// picture overflows: (100 - 200) * 0.5 = -50. Covering leaves no vertical room, so an anchor y of
// 0.25 changes nothing.
TEST(ImageRects, StretchModesPlaceThePicture) {
  struct Case {
    Stretch stretch;
    Vec2 anchor;
    Rect expected;
  };
  // A 300 x 300 picture in a 100 x 200 rectangle.
  const Case cases[] = {
      {Stretch::scale, {0.5, 0.5}, {0, 0, 100, 200}},
      {Stretch::keep_aspect, {0.5, 0.5}, {0, 50, 100, 100}},
      {Stretch::cover, {0.5, 0.5}, {-50, 0, 200, 200}},
      {Stretch::cover, {0.5, 0.25}, {-50, 0, 200, 200}},
      {Stretch::cover, {0, 1}, {0, 0, 200, 200}},
      {Stretch::keep, {0.5, 0.5}, {-100, -50, 300, 300}},
  };
  for (const Case& c : cases) {
    SceneTree tree({100, 200});
    ImageRect& img = tree.root().add<ImageRect>();
    img.set_full_rect();
    img.set_image(Image::blank(300, 300));
    img.set_stretch(c.stretch);
    img.set_crop_anchor(c.anchor);
    tree.update_layout();
    EXPECT_EQ(img.draw_rect(), c.expected);
  }
}

}  // namespace
}  // namespace cupid
