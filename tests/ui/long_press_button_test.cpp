// Tap and hold on the hand's card button, driven by a fixed clock and synthetic pointer input.
#include "ui/long_press_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/box_container.h"
#include "engine/layout_loader.h"
#include "engine/scene_tree.h"
#include "engine/scroll_container.h"
#include "pointer_events.h"
#include "ui/ui_widgets.h"

namespace cupid {
namespace {

using testing::move_to;
using testing::press_at;
using testing::release_at;

constexpr double HOLD = LongPressButton::HOLD_TIME;
// A frame that is certainly shorter than any step a test cares about.
constexpr double TICK = 0.01;

// One card button on an empty canvas, counting what it reports.
struct Card {
  SceneTree tree{{400, 300}};
  LongPressButton& button = tree.root().add<LongPressButton>();
  int taps = 0;
  int holds = 0;
  Connection tap_seen = button.short_pressed.connect([this] { ++taps; });
  Connection hold_seen = button.long_pressed.connect([this] { ++holds; });
  // The button's middle on the canvas.
  const Vec2 centre{100, 100};

  Card() {
    button.set_offsets(50, 50, 150, 150);
    tree.update_layout();
  }
  void press(Vec2 at) { tree.dispatch(press_at(at)); }
  void release(Vec2 at) { tree.dispatch(release_at(at)); }
  void move(Vec2 at) { tree.dispatch(move_to(at)); }
};

TEST(LongPressButton, HoldingStillForTheHoldTimeFiresOnceAndTheReleaseSendsNothing) {
  Card card;
  card.press(card.centre);
  card.tree.step(HOLD - TICK);
  EXPECT_EQ(card.holds, 0);
  card.tree.step(TICK);
  EXPECT_EQ(card.holds, 1) << "the hold fires with the pointer still down";
  card.tree.step(1.0);
  card.release(card.centre);
  card.tree.step(1.0);
  EXPECT_EQ(card.holds, 1);
  EXPECT_EQ(card.taps, 0);

  // A single frame of exactly the hold time is enough.
  card.press(card.centre);
  card.tree.step(HOLD);
  EXPECT_EQ(card.holds, 2);
}

TEST(LongPressButton, ANewPressVoidsTheTimerOfTheOneBefore) {
  Card card;
  card.press(card.centre);
  card.tree.step(0.2);
  card.release(card.centre);
  EXPECT_EQ(card.taps, 1);
  card.press(card.centre);
  card.tree.step(HOLD - 0.2);  // the first press's hold would run out here
  EXPECT_EQ(card.holds, 0);
  card.tree.step(0.2 - TICK);
  EXPECT_EQ(card.holds, 0);
  card.tree.step(TICK);  // HOLD after the second press
  EXPECT_EQ(card.holds, 1);
  card.release(card.centre);
  EXPECT_EQ(card.taps, 1);
}

TEST(LongPressButton, MovementBeyondTheSlopMakesItNeitherTapNorHold) {
  struct Case {
    const char* what;
    std::vector<Vec2> path;  // pointer positions after the press, relative to it
    double held;             // seconds before the release
    int taps, holds;
  };
  const Case cases[] = {
      {"still", {}, 0.1, 1, 0},
      {"exactly the slop", {{12, 0}, {0, 0}}, 0.1, 1, 0},
      {"exactly the slop, held", {{0, -12}}, HOLD, 0, 1},
      {"one pixel beyond and back", {{13, 0}, {0, 0}}, 0.1, 0, 0},
      {"beyond and back, held", {{0, 13}, {0, 0}}, HOLD, 0, 0},
      {"beyond, off the button", {{-80, 0}}, 0.1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Card card;
    card.press(card.centre);
    for (Vec2 step : c.path) card.move(card.centre + step);
    card.tree.step(c.held);
    card.release(card.centre + (c.path.empty() ? Vec2{} : c.path.back()));
    card.tree.step(1.0);
    EXPECT_EQ(card.taps, c.taps);
    EXPECT_EQ(card.holds, c.holds);
  }
}

TEST(LongPressButton, OnlyItsOwnPrimaryPressCounts) {
  Card card;
  // The press began elsewhere (on nothing that takes it): the release alone is nothing.
  card.press({300, 250});
  card.release(card.centre);
  card.release(card.centre);
  // Other mouse buttons do nothing, not even a hold.
  card.tree.dispatch(press_at(card.centre, BUTTON_RIGHT));
  card.tree.step(HOLD);
  card.tree.dispatch(release_at(card.centre, BUTTON_RIGHT));
  EXPECT_EQ(card.taps, 0);
  EXPECT_EQ(card.holds, 0);

  // A touch arrives as the primary button.
  PointerEvent finger = press_at(card.centre);
  finger.touch = true;
  card.tree.dispatch(finger);
  finger.kind = PointerKind::release;
  card.tree.dispatch(finger);
  EXPECT_EQ(card.taps, 1);

  // A disabled card reports nothing.
  card.button.set_disabled(true);
  card.press(card.centre);
  card.tree.step(HOLD);
  card.release(card.centre);
  EXPECT_EQ(card.taps, 1);
  EXPECT_EQ(card.holds, 0);
}

TEST(LongPressButton, ARemovedButtonSendsNothingWhenItsTimerWouldRunOut) {
  {
    // Taken out and kept (a hand being rebuilt), then put back.
    Card card;
    card.press(card.centre);
    card.tree.step(0.2);
    std::unique_ptr<Widget> kept = card.tree.root().remove_child(card.button);
    card.tree.step(HOLD);
    card.tree.root().add_child(std::move(kept));
    card.tree.update_layout();
    card.tree.step(HOLD);
    card.release(card.centre);
    EXPECT_EQ(card.holds, 0);
    EXPECT_EQ(card.taps, 0) << "the press ended when the button left";
  }
  {
    // Freed in the very frame its hold runs out, or by its parent.
    for (bool parent_goes : {false, true}) {
      SceneTree tree({400, 300});
      Widget& hand = tree.root().add<Widget>();
      hand.set_full_rect();
      auto& button = hand.add<LongPressButton>();
      button.set_offsets(0, 0, 100, 100);
      tree.update_layout();
      int holds = 0;
      Connection seen = button.long_pressed.connect([&] { ++holds; });
      tree.dispatch(press_at({50, 50}));
      tree.step(HOLD - TICK);
      (parent_goes ? static_cast<Widget&>(hand) : button).queue_free();
      tree.step(TICK);
      tree.step(HOLD);
      EXPECT_EQ(holds, 0) << (parent_goes ? "parent freed" : "button freed");
      EXPECT_TRUE(tree.is_at_rest());
    }
  }
}

TEST(LongPressButton, AFingerOnACardStillDragsTheHandAroundIt) {
  SceneTree tree({300, 100});
  auto& scroll = tree.root().add<ScrollContainer>();
  scroll.set_full_rect();
  scroll.set_vertical_enabled(false);
  scroll.set_horizontal_enabled(true);
  auto& hand = scroll.add<HBox>();
  std::vector<LongPressButton*> cards;
  int reports = 0;
  std::vector<Connection> seen;
  for (int i = 0; i < 8; ++i) {
    auto& card = hand.add<LongPressButton>();
    card.set_custom_minimum_size({100, 100});
    seen.push_back(card.short_pressed.connect([&] { ++reports; }));
    seen.push_back(card.long_pressed.connect([&] { ++reports; }));
    cards.push_back(&card);
  }
  tree.update_layout();
  tree.dispatch(press_at({250, 50}));
  tree.dispatch(move_to({200, 50}));
  tree.dispatch(move_to({150, 50}));
  tree.step(HOLD);
  tree.dispatch(release_at({150, 50}));
  EXPECT_DOUBLE_EQ(scroll.scroll().x, 100);
  EXPECT_EQ(reports, 0);

  // A tap on a card of the scrolled hand is still a tap.
  tree.step(TICK);
  tree.dispatch(press_at({150, 50}));
  tree.dispatch(release_at({150, 50}));
  EXPECT_EQ(reports, 1);
  EXPECT_DOUBLE_EQ(scroll.scroll().x, 100);
}

TEST(LongPressButton, CardLayoutsCanUseItWithAButtonsLook) {
  register_ui_widgets();
  std::unique_ptr<Widget> w = LayoutLoader().load_text(
      R"({"type": "LongPressButton", "name": "Card", "text": "牵线", "style_normal": {"bg": "#FFFFFF", "radius": 12}})",
      "card");
  auto* card = dynamic_cast<LongPressButton*>(w.get());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->text(), "牵线");
  EXPECT_EQ(card->mouse_filter(), MouseFilter::pass);
}

}  // namespace
}  // namespace cupid
