// The layout checks themselves, on small trees that each hold one fault (or none), so a check
// that stops seeing its fault is noticed before the screens are trusted to it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/scene_tree.h"
#include "engine/scroll_container.h"
#include "layout/layout_probe.h"

namespace cupid::testing {
namespace {

// Turns a position and a size into the four edges set_offsets takes, so placed(w, 150, 0, 100, 50)
// gives offsets 150, 0, 250, 50. It hands back the same widget in its own type, so a name can be
// chained on or a Label kept as a Label.
template <typename T>
T& placed(T& w, double x, double y, double width, double height) {
  w.set_offsets(x, y, x + width, y + height);
  return w;
}

// Lays the tree out first, because the probe reads finished rectangles. The faults are joined by
// commas as check@path without their measured details, so the expected strings do not hang on font
// metrics; a clean tree gives "". With no input_root, buttons anywhere in the tree are hit-tested.
std::string checks_found(SceneTree& tree, const Widget* input_root = nullptr) {
  tree.update_layout();
  std::string out;
  for (const LayoutFault& f : probe_layout(tree, input_root)) out += (out.empty() ? "" : ",") + f.check + "@" + f.path;
  return out;
}

TEST(LayoutProbe, FindsEachFaultAndOnlyIt) {
  struct Case {
    const char* what;
    std::function<void(SceneTree&)> build;
    const char* expected;
  };
  const Case cases[] = {
      {"a clean tree",
       [](SceneTree& t) {
         auto& card = placed(t.root().add<Widget>(), 10, 10, 300, 100);
         card.set_name("Card");
         placed(card.add<Label>("标题"), 10, 10, 200, 40).set_name("Title");
       },
       ""},
      {"a panel past the right edge",
       [](SceneTree& t) {
         // Spans x 300 to 500 on a canvas 400 wide. Inner lands at 450 to 460, also outside, so
         // the allowance for a bleeding plate does not apply and the card is reported.
         auto& card = placed(t.root().add<Widget>(), 300, 10, 200, 100);
         card.set_name("Card");
         placed(card.add<Widget>(), 150, 0, 10, 10).set_name("Inner");  // reported with its parent
       },
       "outside@Card"},
      {"a card whose plate runs past the edge with all it holds inside",
       [](SceneTree& t) {
         // Runs 30 units past the edge (200 to 430), but Content ends at 360, so the probe takes
         // the card for a plate that bleeds on purpose.
         auto& card = placed(t.root().add<Widget>(), 200, 10, 230, 100);
         card.set_name("Card");
         placed(card.add<Widget>(), 10, 10, 150, 80).set_name("Content");
       },
       ""},
      {"rows below a vertical scroll's viewport are fine, rows wider than it are not",
       [](SceneTree& t) {
         auto& scroll = placed(t.root().add<ScrollContainer>(), 0, 0, 200, 100);
         scroll.set_name("List");
         auto& content = scroll.add<Widget>();
         content.set_name("Rows");
         // Below ends at y 350 in a viewport 100 high, which vertical scrolling allows. Wide ends
         // at x 250 against a viewport edge of 200, and that axis is still checked.
         content.set_custom_minimum_size({200, 400});
         placed(content.add<Widget>(), 0, 300, 100, 50).set_name("Below");
         placed(content.add<Widget>(), 150, 0, 100, 50).set_name("Wide");
       },
       "outside@List/Rows/Wide"},
      {"a label whose text grew out of its fixed card",
       [](SceneTree& t) {
         auto& tag = placed(t.root().add<Widget>(), 10, 10, 120, 40);
         tag.set_name("Tag");
         auto& title = placed(tag.add<Label>("一个很长很长的标题"), 4, 4, 100, 30);
         title.set_name("Title");
         // Nine full-width characters at 22 need about 198 units, far more than the 100 given. The
         // label grows to hold them, so its own box does not cut the text, but it passes the tag's
         // right edge at 130.
         title.set_font_size(22);
       },
       "text spills@Tag/Title"},
      {"two texts on one another",
       [](SceneTree& t) {
         auto& card = placed(t.root().add<Widget>(), 0, 0, 300, 100);
         card.set_name("Card");
         placed(card.add<Label>("第一行字"), 0, 0, 200, 30).set_name("A");
         // Only 8 units lower than A, so the two lines share most of their height. A pair is
         // reported once, under the label walked first.
         placed(card.add<Label>("第二行字"), 0, 8, 200, 30).set_name("B");
       },
       "text overlap@Card/A"},
      {"text under a shrunken widget",
       [](SceneTree& t) {
         auto& card = placed(t.root().add<Widget>(), 0, 0, 200, 100);
         card.set_name("Card");
         card.set_scale(0.5);
         auto& note = placed(card.add<Label>("小字"), 0, 0, 100, 40);
         note.set_name("Note");
         // Half scale draws this at 7 px, before the tree's pixel scale.
         note.set_font_size(14);
       },
       "text small@Card/Note"},
      {"text of 12 px whose characters are drawn shorter than that",
       [](SceneTree& t) {
         auto& card = placed(t.root().add<Widget>(), 0, 0, 200, 100);
         card.set_name("Card");
         // Brings the font size to exactly the minimum, which passes the first size check, so only
         // the measured height of the characters can raise the fault.
         card.set_scale(MIN_TEXT_PIXELS / 14);
         auto& days = placed(card.add<Label>("2天"), 0, 0, 100, 40);
         days.set_name("Days");
         days.set_font_size(14);
       },
       "text small@Card/Days"},
      {"a caption split inside a word, and a sentence that may break anywhere",
       [](SceneTree& t) {
         auto& card = placed(t.root().add<Widget>(), 0, 0, 300, 190);
         card.set_name("Card");
         // A width of 60 at font size 20 holds three characters a line. The five of the caption
         // must break between two of them, while the full stops in Prose exempt it from the check.
         auto wrapped = [&card](const char* name, const char* text, double x) {
           auto& label = placed(card.add<Label>(text), x, 0, 60, 180);
           label.set_name(name);
           label.set_font_size(20);
           label.set_wrap(Wrap::word);
         };
         wrapped("Caption", "可选牵引卡", 0);
         wrapped("Prose", "她笑了。你也笑了。", 100);
       },
       "word broken@Card/Caption"},
      {"a button under a panel that takes presses",
       [](SceneTree& t) {
         placed(t.root().add<Button>("确认"), 10, 10, 100, 40).set_name("Ok");
         // Added after the button, so it lies on top and takes the press at the button's centre
         // (60, 30).
         placed(t.root().add<Widget>(), 0, 0, 200, 100).set_name("Cover");
       },
       "hit@Ok"},
      {"a button under a panel that lets presses through",
       [](SceneTree& t) {
         placed(t.root().add<Button>("确认"), 10, 10, 100, 40).set_name("Ok");
         auto& cover = placed(t.root().add<Widget>(), 0, 0, 200, 100);
         cover.set_mouse_filter(MouseFilter::ignore);
       },
       ""},
  };
  for (const Case& c : cases) {
    // A new tree for each case keeps one fault from showing up in the next. All positions above
    // are measured against this 400 by 200 canvas.
    SceneTree tree({400, 200});
    c.build(tree);
    EXPECT_EQ(checks_found(tree), c.expected) << c.what;
  }
}

TEST(LayoutProbe, ButtonsOutsideWhatThePlayerFacesAreNotHitTested) {
  SceneTree tree({400, 200});
  placed(tree.root().add<Button>("下面"), 10, 10, 100, 40).set_name("Beneath");
  // Covers Beneath's centre just as a blocking panel would. Passing the overlay as input_root
  // limits hit tests to its own subtree, so only Ok is pressed.
  Widget& overlay = placed(tree.root().add<Widget>(), 0, 0, 400, 200);
  overlay.set_name("Overlay");
  placed(overlay.add<Button>("上面"), 200, 10, 100, 40).set_name("Ok");
  EXPECT_EQ(checks_found(tree, &overlay), "");
}

TEST(LayoutProbe, TagsApartAndOnePerEvent) {
  SceneTree tree({800, 400});
  Widget& a = placed(tree.root().add<Widget>(), 10, 10, 270, 76);
  Widget& b = placed(tree.root().add<Widget>(), 100, 40, 270, 76);
  Widget& c = placed(tree.root().add<Widget>(), 400, 10, 270, 76);
  // probe_tags reads canvas rectangles but does not lay out the tree itself.
  tree.update_layout();
  EXPECT_TRUE(probe_tags({{"a", &a}, {"c", &c}}).empty());
  // Tags a and b share x 100 to 280 and y 40 to 86, hence 180 by 46. The null tag is a fault of
  // its own and comes second, as tags are taken in list order.
  const auto faults = probe_tags({{"a", &a}, {"b", &b}, {"gone", nullptr}});
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_NE(faults[0].detail.find("overlaps the tag of b at (100.0, 40.0) 270.0x76.0 by 180.0x46.0"), std::string::npos) << faults[0].detail;
  EXPECT_EQ(faults[1].path, "event gone");
}

}  // namespace
}  // namespace cupid::testing
