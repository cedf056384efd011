// Every screen and overlay in representative states at every supported window size, checked
// geometrically: a canvas covering the window, inside the canvas or its scroll area, text
// neither cut nor below the pixel floor, tags apart, and each pressable widget taking the
// presses where it is painted. Each state is also written as a PNG under the build folder for
// a person to look through.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "core/game.h"
#include "engine/scene_tree.h"
#include "layout/layout_probe.h"
#include "layout/layout_rig.h"
#include "layout/layout_states.h"
#include "platform/paths.h"
#include "ui/event_tag.h"
#include "ui/game_screen.h"

namespace cupid::testing {
namespace {

struct WindowSize {
  int width;
  int height;
};

// From the smallest window the game allows to ultrawide, and a phone-shaped screen on end.
constexpr WindowSize WINDOW_SIZES[] = {{960, 450},   {1280, 1024}, {1366, 768},  {1624, 750},
                                       {1920, 1080}, {2560, 1080}, {3440, 1440}, {1080, 1920}};

std::string size_name(const WindowSize& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

class ScreenLayout : public ::testing::TestWithParam<std::tuple<size_t, size_t>> {
 protected:
  const LayoutState& state() const { return layout_states().at(std::get<0>(GetParam())); }
  WindowSize window() const { return WINDOW_SIZES[std::get<1>(GetParam())]; }
};

TEST_P(ScreenLayout, FitsTheWindow) {
  const LayoutState& s = state();
  const WindowSize size = window();
  LayoutRig rig(size.width, size.height);
  s.build(rig);
  SceneTree& tree = rig.app.tree();
  tree.update_layout();

  const std::filesystem::path shots = LAYOUT_SHOTS_DIR;
  std::filesystem::create_directories(shots);
  const std::string shot = (shots / (s.name + "_" + size_name(size) + ".png")).string();
  EXPECT_TRUE(rig.app.save_png(shot)) << shot;

  const std::string where = "[" + s.name + " @ " + size_name(size) + " window, canvas " +
                            std::to_string(int(tree.canvas_size().x)) + "x" + std::to_string(int(tree.canvas_size().y)) +
                            ", pixel scale " + std::to_string(tree.pixel_scale()) + "] ";
  // The canvas covers the whole window: no bars at any shape.
  EXPECT_NEAR(tree.canvas_size().x * tree.pixel_scale(), size.width, 0.5) << where << "bars at the sides";
  EXPECT_NEAR(tree.canvas_size().y * tree.pixel_scale(), size.height, 0.5) << where << "bars above and below";
  const Widget* facing = rig.input_root();
  ASSERT_NE(facing, nullptr) << where << "nothing on screen";
  ASSERT_EQ(facing->class_name(), s.shows) << where << "the state did not reach its screen";

  // The gear is the pointer's one way to the pause menu: shown (and so pressable, below) in
  // every state of the game screen, the open detail panel included.
  if (s.shows == "GameScreen") {
    const Widget* gear = rig.game_screen()->find_node("PauseBtn");
    EXPECT_TRUE(gear && gear->is_visible_in_tree()) << where << "the pause gear is hidden";
  }
  std::vector<LayoutFault> faults = probe_layout(tree, facing);
  if (s.has_tags) {
    std::vector<TagBox> tags;
    for (const EventPtr& ev : rig.game.active_events) {
      tags.push_back({ev->title() + " (" + ev->instance_id + ")", rig.game_screen()->tag_of(ev->instance_id)});
    }
    const auto tag_faults = probe_tags(tags);
    faults.insert(faults.end(), tag_faults.begin(), tag_faults.end());
  }
  for (const LayoutFault& f : faults) ADD_FAILURE() << where << f.check << ": " << f.path << ": " << f.detail;
}

// The crowded day is as full as the brief for it says, whatever the content's caps.
TEST(CrowdedTown, HoldsAFullRosterAFullHandAndEightEventsWithAThreeSlotOne) {
  LayoutRig rig(1624, 750);
  crowd_the_town(rig.game);
  EXPECT_EQ(rig.game.persons.size(), 8u);
  EXPECT_EQ(rig.game.in_hand_cards().size(), 12u);
  ASSERT_EQ(rig.game.active_events.size(), 8u);
  EXPECT_EQ(rig.game.active_events.front()->slots().size(), 3u);
  EXPECT_TRUE(rig.game.pending_popups.empty());
}

void collect_layouts(const Widget& w, std::set<std::string>& into) {
  into.insert(w.layout_path());
  for (const auto& child : w.children()) collect_layouts(*child, into);
}

// Every screen and overlay layout is shown by some state: one added without a state fails here.
TEST(LayoutStates, ShowEveryScreenAndOverlay) {
  std::set<std::string> shown;
  for (const LayoutState& s : layout_states()) {
    LayoutRig rig(1624, 750);
    s.build(rig);
    collect_layouts(rig.app.tree().root(), shown);
  }
  const std::filesystem::path root = package_root();
  for (const char* folder : {"scenes", "scenes/overlays"}) {
    for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
      if (entry.path().extension() != ".json" || entry.path().filename() == "Main.json") continue;
      const std::string layout = std::string(folder) + "/" + entry.path().filename().string();
      EXPECT_TRUE(shown.contains(layout)) << layout << " is shown by no state of the layout test";
    }
  }
}

std::string case_name(const ::testing::TestParamInfo<std::tuple<size_t, size_t>>& info) {
  return layout_states().at(std::get<0>(info.param)).name + "_" + size_name(WINDOW_SIZES[std::get<1>(info.param)]);
}

INSTANTIATE_TEST_SUITE_P(States, ScreenLayout,
                         ::testing::Combine(::testing::Range<size_t>(0, layout_states().size()),
                                            ::testing::Range<size_t>(0, std::size(WINDOW_SIZES))),
                         case_name);

}  // namespace
}  // namespace cupid::testing
