// Layout files: building, instancing, custom classes, unique-name lookup, and untrusted input
// that must be reported without a crash.
#include <gtest/gtest.h>

#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/layout_loader.h"
#include "engine/panel.h"
#include "engine/resources.h"
#include "engine/scene_tree.h"
#include "engine/widget_registry.h"
#include "platform/dev_log.h"
#include "temp_package.h"

namespace cupid {
namespace {

// A widget class of a higher layer, used as a layout root.
class TagWidget : public Widget {
 public:
  std::string_view class_name() const override { return "TagWidget"; }
  bool ready = false;

 protected:
  // Reads the widget's own subtree, so ready becomes true only if the layout's children are
  // already attached when this runs. A Title that is absent or is not a Label leaves it false.
  void on_ready() override { ready = find<Label>("Title") != nullptr; }
};

TEST(LayoutFiles, BuildTreesWithPropertiesInstancesAndCustomRoots) {
  testing::TempPackage package;
  // Registration comes before the load because event_tag.json names this type. An unregistered
  // name would be reported, and the log has to stay empty here.
  WidgetRegistry::shared().add<TagWidget>("TagWidget");
  package.write("scenes/ui_parts/event_tag.json", R"({
    "type": "TagWidget", "name": "EventTag", "min_size": [270, 76],
    "children": [{"type": "Label", "name": "Title", "text": "原文", "font_size": 24, "color": "#3E4967"}]})");
  package.write("scenes/Board.json", R"({
    "type": "VBox", "name": "Board", "anchors": "full", "separation": 8,
    "children": [
      {"instance": "scenes/ui_parts/event_tag.json", "name": "First"},
      {"instance": "scenes/ui_parts/event_tag.json", "name": "Second", "visible": false},
      {"type": "Button", "name": "OkBtn", "text": "确认",
       "style_normal": {"bg": "#FFD36E", "radius": 16, "margins": [14, 8, 14, 8]}}
    ]})");
  devlog::Capture log;
  LayoutLoader loader;
  std::unique_ptr<Widget> board = loader.load("scenes/Board.json");
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(board->class_name(), "VBox");
  EXPECT_DOUBLE_EQ(static_cast<VBox&>(*board).separation(), 8);
  auto* first = board->find<TagWidget>("First");
  auto* second = board->find<TagWidget>("Second");
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(second->visible());
  // The size comes from the root of the instanced file. The entry in Board.json sets only a name
  // for First, and what an entry leaves out keeps the instanced file's value.
  EXPECT_EQ(first->custom_minimum_size(), (Vec2{270, 76}));
  // Each instance brings its own Title, so the search starts at first and not at the board.
  EXPECT_EQ(first->find<Label>("Title")->text(), "原文");
  // An instanced root remembers the file it came from, not the Board.json that placed it.
  EXPECT_EQ(first->layout_path(), "scenes/ui_parts/event_tag.json");
  auto* ok = board->find<Button>("OkBtn");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), "确认");
  EXPECT_DOUBLE_EQ(ok->style(ButtonState::normal).radii[0], 16);

  // Start-up code runs when the tree goes live, with its widgets in place.
  SceneTree tree;
  // Moving the unique_ptr hands over ownership without moving the widgets, so first still points
  // at a live one. No step or layout update follows, so on_ready has to run within this call.
  tree.root().add_child(std::move(board));
  EXPECT_TRUE(first->ready);
}

TEST(LayoutFiles, MissingNameIsReportedWithTheLayoutAndTheName) {
  testing::TempPackage package;
  package.write("scenes/Dialog.json", R"({"type": "Panel", "name": "Card", "children": [{"type": "Label", "name": "OkBtn"}]})");
  // The loader is a temporary and is gone after this statement. The lookups below still report the
  // layout's path, so the tree cannot depend on the loader for it.
  auto card = LayoutLoader().load("scenes/Dialog.json");
  ASSERT_NE(card, nullptr);
  // Capturing starts after the load, so the count below covers the two failed lookups alone.
  devlog::Capture log;
  EXPECT_EQ(card->find("TitleLabel"), nullptr);
  EXPECT_EQ(card->find<Button>("OkBtn"), nullptr);  // there, but not a button
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].level, devlog::Level::error);
  EXPECT_TRUE(log.contains("scenes/Dialog.json"));
  EXPECT_TRUE(log.contains("TitleLabel"));
  EXPECT_TRUE(log.contains("OkBtn has the wrong type"));
  // Emptied so that the last check cannot be met by the earlier reports, which also mention OkBtn.
  log.clear();
  EXPECT_EQ(card->find_path<Label>("OkBtn"), card->find("OkBtn"));
  // The first step matches the label, which has no child named Deeper. The report gives the whole
  // path, not just the step that failed.
  EXPECT_EQ(card->find_path("OkBtn/Deeper"), nullptr);
  EXPECT_EQ(card->find_path(""), nullptr);
  EXPECT_TRUE(log.contains("no widget named OkBtn/Deeper"));
}

TEST(LayoutFiles, EachFileIsParsedOnceAndEveryLoadBuildsATreeOfItsOwn) {
  testing::TempPackage package;
  package.write("scenes/ui_parts/chip.json", R"({
    "type": "Panel", "name": "Chip", "min_size": [40, 20],
    "children": [{"type": "Label", "name": "Title", "text": "原文"}]})");
  package.write("scenes/Row.json", R"({
    "type": "HBox", "name": "Row",
    "children": [
      {"instance": "scenes/ui_parts/chip.json", "name": "Left", "visible": false, "min_size": [90, 30]},
      {"instance": "scenes/ui_parts/chip.json", "name": "Right"}
    ]})");
  Resources& res = Resources::shared();
  // The counter belongs to the shared object and may already have moved, so the test compares
  // differences.
  const int reads = res.json_reads();
  LayoutLoader loader;
  std::unique_ptr<Widget> a = loader.load("scenes/Row.json");
  // A second loader shows that the parsed file is kept outside the loader: this load adds no read.
  std::unique_ptr<Widget> b = LayoutLoader().load("scenes/Row.json");
  // An instance's overrides go to its copy, never into what the next load builds from.
  std::unique_ptr<Widget> chip = loader.load("scenes/ui_parts/chip.json");
  ASSERT_TRUE(a && b && chip);
  // Row.json is used twice and chip.json five times, two instances in each of the two rows plus
  // the direct load, yet that makes two reads.
  EXPECT_EQ(res.json_reads(), reads + 2);  // Row.json and chip.json, once each
  EXPECT_EQ(chip->name(), "Chip");
  EXPECT_TRUE(chip->visible());
  EXPECT_EQ(chip->custom_minimum_size(), (Vec2{40, 20}));
  EXPECT_EQ(chip->layout_path(), "scenes/ui_parts/chip.json");

  // Changing one tree leaves the others as the file describes them.
  a->find<Label>("Title")->set_text("改过");
  a->find("Right")->add_child(std::make_unique<Label>("多一个"));
  a->find("Left")->show();
  EXPECT_NE(a->find("Left"), b->find("Left"));
  EXPECT_EQ(b->find<Label>("Title")->text(), "原文");
  EXPECT_EQ(b->find("Right")->child_count(), 1);
  EXPECT_FALSE(b->find("Left")->visible());
  EXPECT_EQ(b->find("Left")->custom_minimum_size(), (Vec2{90, 30}));
  // Destroying one tree must not take away anything the other uses, such as its label's text.
  a.reset();
  EXPECT_EQ(b->find<Label>("Title")->text(), "原文");
}

TEST(LayoutFiles, UntrustedFilesAreReportedAndNeverCrash) {
  struct Case {
    std::string text;
    // Whether load still returns a tree. False is for input that yields no root node.
    bool builds;
    // A fragment that has to appear in the log. Other reports may stand beside it.
    std::string reported;
  };
  // After the first three cases a bad type, property or child costs only itself: it is reported
  // and the root is still built. The 300 nested brackets are balanced, so their refusal comes from
  // a limit on depth.
  const Case cases[] = {
      {"{\"type\": \"Panel\", ", false, "not valid JSON"},
      {"[1, 2, 3]", false, "the root is not a node"},
      {std::string(300, '[') + std::string(300, ']'), false, "not valid JSON"},
      {R"({"type": "NoSuchWidget", "name": "X"})", true, "unknown widget type NoSuchWidget"},
      {R"({"type": "Label", "name": "X", "font_size": "big"})", true, "font_size: expected a number"},
      {R"({"type": "Label", "name": "X", "color": "#GGHHII"})", true, "expected a colour"},
      {R"({"type": "Label", "name": "X", "anchors": "sideways"})", true, "unknown anchor preset"},
      {R"({"type": "Label", "name": "X", "bogus": 1})", true, "bogus: not a property of Label"},
      {R"({"type": "VBox", "name": "X", "children": {"a": 1}})", true, "expected a list of nodes"},
      {R"({"type": "VBox", "name": "X", "children": [3, {"type": "Label"}]})", true, "a child is not a node"},
      {R"({"type": "Panel", "name": "X", "style": {"bg": 5, "radius": [1, 2]}})", true, "expected a colour"},
      {R"({"type": "Widget", "children": [{"instance": "../../etc/passwd"}]})", true, "cannot instance ../../etc/passwd"},
      {R"({"type": "Widget", "children": [{"instance": "scenes/Self.json"}]})", true, "includes itself"},
      {R"({"type": "Button", "name": "X", "text": 42})", true, "text: expected a text"},
  };
  for (const Case& c : cases) {
    // A package of its own for each case: a packaged file is read once per package.
    testing::TempPackage package;
    package.write("scenes/Self.json", c.text);
    devlog::Capture log;
    // Each case is stored under this same path, which is what makes the case that instances
    // scenes/Self.json a file including itself.
    auto w = LayoutLoader().load("scenes/Self.json");
    EXPECT_EQ(w != nullptr, c.builds) << c.text;
    // The failure message quotes the first report, and the check for an empty log keeps it from
    // indexing a line that is not there.
    EXPECT_TRUE(log.contains(c.reported)) << c.text << " -> " << (log.lines().empty() ? "" : log.lines()[0].text);
  }
}

TEST(Resources, ImagesLoadOnceMissesAreRememberedAndPathsStayInside) {
  testing::TempPackage package;
  // A separate instance, so the decode count below can be compared as a plain total.
  Resources res(package.root());
  // A real picture, written by Cairo.
  auto blank = Image::blank(4, 3);
  cairo_surface_write_to_png(blank->surface(), (package.root() + "/pic.png").c_str());
  package.write("assets/portraits/b.png", "not a picture");
  package.write("assets/portraits/a.png", "not a picture");
  auto first = res.image("pic.png");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width(), 4);
  EXPECT_EQ(res.image("res://pic.png"), res.image("res://pic.png"));
  EXPECT_EQ(res.image("pic.png"), first);
  EXPECT_EQ(res.image("missing.png"), nullptr);
  EXPECT_EQ(res.image("missing.png"), nullptr);
  EXPECT_EQ(res.image("assets/portraits/a.png"), nullptr);  // unreadable: also remembered
  EXPECT_EQ(res.image("assets/portraits/a.png"), nullptr);
  // A failed decode counts as one, while missing.png adds nothing.
  EXPECT_EQ(res.decode_count(), 2);  // pic.png and a.png, once each
  // b.png was written first, so the expected order is by name. Files are listed by bare name,
  // whether or not they can be decoded.
  EXPECT_EQ(res.list("assets/portraits"), (std::vector<std::string>{"a.png", "b.png"}));
  EXPECT_TRUE(res.list("assets/none").empty());
  EXPECT_FALSE(res.resolve("../outside.png"));
  EXPECT_FALSE(res.resolve("/etc/passwd"));
  // The climb is judged on the whole path: one step down into assets and two up ends above the
  // root.
  EXPECT_FALSE(res.exists("assets/../../x"));
}

// Start-up decodes the first screen's images ahead: building the layout must then find every
// one of them, under the path the layout names, and decode nothing more.
TEST(Resources, PreloadedLayoutImagesAreTheOnesTheLayoutUses) {
  testing::TempPackage package;
  auto blank = Image::blank(4, 3);
  for (const char* name : {"badge.png", "button.png"}) {
    cairo_surface_write_to_png(blank->surface(), (package.root() + "/" + name).c_str());
  }
  package.write("scenes/Title.json", R"({"type": "Widget", "name": "Title", "children": [
      {"type": "ImageRect", "name": "Badge", "image": "res://badge.png"},
      {"type": "Button", "name": "Go", "text": "开始.png", "style_normal": {"texture": "button.png"}}]})");
  // The shared instance is needed because the loader is given none: preloading has to fill the
  // cache the loader reads.
  Resources& res = Resources::shared();
  const int before = res.decode_count();
  res.preload_layout_images("scenes/Title.json");
  const int decoded = res.decode_count();
  // One is the Badge image, the other the texture nested inside style_normal.
  EXPECT_EQ(decoded - before, 2);  // the label's text only looks like a file name
  ASSERT_NE(LayoutLoader().load("scenes/Title.json"), nullptr);
  EXPECT_EQ(res.decode_count(), decoded);
  res.preload_layout_images("scenes/Missing.json");  // nothing to read: nothing happens
  EXPECT_EQ(res.decode_count(), decoded);
}

TEST(Resources, AMissingFileIsLookedUpOnDiskOnce) {
  testing::TempPackage package;
  Resources res(package.root());
  package.write("scenes/there.json", "{}");
  const int before = res.disk_lookups();
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(res.exists("assets/portraits/nobody.png"));
    EXPECT_EQ(res.image("res://assets/portraits/nobody.png"), nullptr);
    EXPECT_TRUE(res.exists("scenes/there.json"));
    EXPECT_FALSE(res.json("scenes/gone.json").found);
  }
  EXPECT_EQ(res.disk_lookups(), before + 2);
  // there.json is only tested for existence, so the one read is the failed attempt at gone.json,
  // remembered for the other four rounds.
  EXPECT_EQ(res.json_reads(), 1);
  // Another package is another set of files.
  res.set_root(package.root() + "/scenes");
  EXPECT_TRUE(res.exists("there.json"));
  // This path was remembered as present under the old root, so set_root has to drop the earlier
  // answers.
  EXPECT_FALSE(res.exists("scenes/there.json"));
}

}  // namespace
}  // namespace cupid
