// Pointer dispatch: topmost hit first, filters, press capture, hover and the unclaimed press.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/scene_tree.h"
#include "engine/scroll_container.h"

namespace cupid {
namespace {

// Records what reached it, optionally taking presses.
class Probe : public Widget {
 public:
  Probe(std::vector<std::string>& log, std::string tag, bool accepts = false)
      : log_(log), tag_(std::move(tag)), accepts_(accepts) {}
  Vec2 last_local;

 protected:
  void on_pointer(PointerEvent& e) override {
    const char* kind = e.kind == PointerKind::press ? "press" : e.kind == PointerKind::release ? "release" : "motion";
    log_.push_back(tag_ + ":" + kind);
    last_local = e.local;
    if (accepts_) e.accept();
  }

 private:
  std::vector<std::string>& log_;
  std::string tag_;
  bool accepts_;
};

PointerEvent press(double x, double y, int button = BUTTON_LEFT) {
  PointerEvent e;
  e.kind = PointerKind::press;
  e.button = button;
  e.position = {x, y};
  return e;
}
PointerEvent release(double x, double y) {
  PointerEvent e = press(x, y);
  e.kind = PointerKind::release;
  return e;
}
PointerEvent motion(double x, double y) {
  PointerEvent e;
  e.kind = PointerKind::motion;
  e.position = {x, y};
  return e;
}

struct Stage {
  SceneTree tree{{400, 300}};
  std::vector<std::string> log;
  // A screen with a panel; inside the panel a child in its top-left quarter.
  Probe& screen = tree.root().add<Probe>(log, "screen");
  Probe& panel = screen.add<Probe>(log, "panel");
  Probe& child = panel.add<Probe>(log, "child");
  Stage() {
    screen.set_full_rect();
    panel.set_offsets(100, 100, 300, 200);
    child.set_offsets(0, 0, 100, 50);
    tree.update_layout();
  }
};

TEST(Input, FiltersDecideHowFarAPressTravels) {
  struct Case {
    MouseFilter child, panel;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {MouseFilter::stop, MouseFilter::stop, {"child:press"}},
      {MouseFilter::pass, MouseFilter::stop, {"child:press", "panel:press"}},
      {MouseFilter::pass, MouseFilter::pass, {"child:press", "panel:press", "screen:press"}},
      {MouseFilter::ignore, MouseFilter::pass, {"panel:press", "screen:press"}},
      // Ignoring widgets are skipped on the way up as well.
      {MouseFilter::pass, MouseFilter::ignore, {"child:press", "screen:press"}},
  };
  for (const Case& c : cases) {
    Stage s;
    s.child.set_mouse_filter(c.child);
    s.panel.set_mouse_filter(c.panel);
    s.tree.dispatch(press(120, 110));
    EXPECT_EQ(s.log, c.expected);
  }
}

TEST(Input, UnclaimedPressReachesTheScreenAndAcceptedOneStops) {
  Stage s;
  s.tree.dispatch(press(20, 20));  // the bare background
  EXPECT_EQ(s.log, (std::vector<std::string>{"screen:press"}));
  s.log.clear();
  s.tree.dispatch(release(20, 20));
  Stage t;
  t.child.set_mouse_filter(MouseFilter::pass);
  t.panel.set_mouse_filter(MouseFilter::pass);
  Probe& taker = t.child.add<Probe>(t.log, "taker", true);
  taker.set_mouse_filter(MouseFilter::pass);
  taker.set_full_rect();
  t.tree.update_layout();
  t.tree.dispatch(press(110, 110));
  EXPECT_EQ(t.log, (std::vector<std::string>{"taker:press"}));
}

TEST(Input, TopmostSiblingWinsAndHiddenOrClippedOnesDoNot) {
  Stage s;
  Probe& over = s.panel.add<Probe>(s.log, "over");
  over.set_offsets(50, 0, 150, 50);
  s.tree.update_layout();
  s.tree.dispatch(press(160, 110));
  EXPECT_EQ(s.log.front(), "over:press");
  s.tree.dispatch(release(160, 110));

  over.hide();
  s.log.clear();
  s.tree.dispatch(press(160, 110));
  EXPECT_EQ(s.log.front(), "child:press");
  s.tree.dispatch(release(160, 110));

  // A child reaching outside a clipping panel is not hit outside it.
  Probe& outside = s.panel.add<Probe>(s.log, "outside");
  outside.set_offsets(-80, 0, 0, 50);
  s.panel.set_clip_contents(true);
  s.tree.update_layout();
  s.log.clear();
  s.tree.dispatch(press(50, 110));
  EXPECT_EQ(s.log.front(), "screen:press");
}

TEST(Input, HitTestingFollowsScaleAndRotation) {
  Stage s;
  s.panel.set_pivot({0, 0});
  s.panel.set_scale(2);  // panel now covers (100,100)-(500,300); the child (100,100)-(300,200)
  s.tree.dispatch(press(280, 190));
  EXPECT_EQ(s.log.front(), "child:press");
  EXPECT_NEAR(s.child.last_local.x, 90, 1e-9);
  EXPECT_NEAR(s.child.last_local.y, 45, 1e-9);
  s.tree.dispatch(release(280, 190));
  s.panel.set_scale(1);
  s.panel.set_rotation(M_PI / 2);  // about its top-left corner: now to the left, going down
  s.log.clear();
  s.tree.dispatch(press(80, 110));
  EXPECT_EQ(s.log.front(), "child:press");
  s.tree.dispatch(release(80, 110));
  // About its centre (200, 150): the 200 x 100 panel turns upright, 100 x 200.
  s.panel.set_pivot_centered();
  s.log.clear();
  s.tree.dispatch(press(160, 60));
  EXPECT_EQ(s.log.front(), "panel:press");
  s.tree.dispatch(release(160, 60));
  s.panel.set_offsets(100, 100, 400, 200);  // wider: the pivot follows to the new centre
  s.tree.update_layout();
  EXPECT_EQ(s.panel.pivot(), (Vec2{150, 50}));
}

TEST(Input, PressIsCapturedUntilReleaseWhereverThePointerGoes) {
  Stage s;
  s.tree.dispatch(press(110, 110));
  s.tree.dispatch(motion(390, 290));
  s.tree.dispatch(release(390, 290));
  EXPECT_EQ(s.log, (std::vector<std::string>{"child:press", "child:motion", "child:release"}));
  EXPECT_EQ(s.tree.captured(), nullptr);
  s.log.clear();
  s.tree.dispatch(motion(390, 290));
  EXPECT_EQ(s.log, (std::vector<std::string>{"screen:motion"}));
}

TEST(Input, ButtonPressesOnlyWhenReleasedOverIt) {
  SceneTree tree({400, 300});
  Button& b = tree.root().add<Button>("确认");
  b.set_offsets(10, 10, 110, 60);
  Label& caption = b.add<Label>("文字");  // labels ignore the pointer: the button gets it
  caption.set_full_rect();
  tree.update_layout();
  int presses = 0, downs = 0, ups = 0;
  auto c1 = b.pressed.connect([&] { ++presses; });
  auto c2 = b.button_down.connect([&] { ++downs; });
  auto c3 = b.button_up.connect([&] { ++ups; });

  tree.dispatch(motion(50, 30));
  EXPECT_TRUE(b.hovered());
  EXPECT_EQ(b.state(), ButtonState::hover);
  tree.dispatch(press(50, 30));
  EXPECT_EQ(b.state(), ButtonState::pressed);
  tree.dispatch(release(50, 30));
  tree.dispatch(press(50, 30));
  tree.dispatch(motion(300, 200));  // dragged off: still held, no longer hovered
  EXPECT_FALSE(b.hovered());
  EXPECT_EQ(b.state(), ButtonState::normal);
  tree.dispatch(release(300, 200));
  tree.dispatch(press(50, 30, BUTTON_RIGHT));
  tree.dispatch(release(50, 30));
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(downs, 2);
  EXPECT_EQ(ups, 2);
}

TEST(Input, DragOnAnIgnoringRowScrollsTheList) {
  SceneTree tree({200, 100});
  ScrollContainer& scroll = tree.root().add<ScrollContainer>();
  scroll.set_full_rect();
  VBox& list = scroll.add<VBox>();
  for (int i = 0; i < 10; ++i) list.add<Label>("行").set_custom_minimum_size({10, 40});
  tree.update_layout();
  tree.dispatch(press(50, 80));
  tree.dispatch(motion(50, 70));  // within the threshold: not a drag yet
  EXPECT_DOUBLE_EQ(scroll.scroll().y, 0);
  tree.dispatch(motion(50, 20));
  tree.dispatch(release(50, 20));
  EXPECT_DOUBLE_EQ(scroll.scroll().y, 60);
}

TEST(Input, ListRebuiltFromAHandlerOfItsOwnRowIsSafe) {
  // A tap on a card changes the game, which rebuilds the hand the card is in.
  SceneTree tree({100, 100});
  VBox& hand = tree.root().add<VBox>();
  hand.set_full_rect();
  int rebuilds = 0;
  Connection tap;
  std::function<void()> rebuild = [&] {
    ++rebuilds;
    hand.remove_all_children();
    Button& card = hand.add<Button>("卡");
    card.set_custom_minimum_size({100, 100});
    tap = card.pressed.connect([&] { rebuild(); });
  };
  rebuild();
  tree.update_layout();
  Widget* first = hand.child(0);
  tree.dispatch(press(50, 50));
  tree.dispatch(release(50, 50));
  EXPECT_EQ(rebuilds, 2);
  ASSERT_EQ(hand.child_count(), 1);
  EXPECT_NE(hand.child(0), first);
  tree.step(0.016);  // the old card is destroyed now
  tree.update_layout();
  tree.dispatch(press(50, 50));
  tree.dispatch(release(50, 50));
  EXPECT_EQ(rebuilds, 3);
}

TEST(Input, WidgetFreedByItsOwnHandlerStaysUntilTheEndOfTheFrame) {
  SceneTree tree({100, 100});
  Button& b = tree.root().add<Button>("关闭");
  b.set_full_rect();
  tree.update_layout();
  int after = 0;
  auto c1 = b.pressed.connect([&] { b.queue_free(); });
  auto c2 = b.pressed.connect([&] { ++after; });
  tree.dispatch(press(50, 50));
  tree.dispatch(release(50, 50));
  EXPECT_EQ(after, 1);
  EXPECT_EQ(tree.root().child_count(), 1);
  tree.step(0.016);
  EXPECT_EQ(tree.root().child_count(), 0);
  EXPECT_EQ(tree.hovered(), nullptr);
}


namespace cupid {
namespace {

TEST(Input, WindowMouseAndTouchArriveInCanvasCoordinates) {
  // The design canvas kept whole (as pages and phones keep it) leaves bars beside a wide
  // window; its events must land on the canvas beneath them.
  App app(AppOptions{.window = true, .width = 2100, .height = 600});
  ASSERT_TRUE(app.has_window());
  app.window_resized(2100, 600);
  const double scale = 600.0 / 750, bar = (2100 - 1624 * scale) / 2;
  EXPECT_EQ(app.window_to_canvas(bar, 0), (Vec2{0, 0}));
  EXPECT_NEAR(app.window_to_canvas(2100 - bar, 600).x, 1624, 1e-9);

  std::vector<Vec2> presses;
  std::vector<bool> touches;
  Widget& screen = app.tree().root().add<Widget>();
  screen.set_full_rect();
  auto c = screen.pointer_input.connect([&](PointerEvent& e) {
    if (e.kind != PointerKind::press) return;
    presses.push_back(e.position);
    touches.push_back(e.touch);
  });
  app.step(0);
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = int(bar + 100 * scale);
  down.button.y = int(300 * scale);
  SDL_PushEvent(&down);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 7;
  finger.tfinger.x = float(0.5);
  finger.tfinger.y = float(0.5);
  SDL_PushEvent(&finger);
  app.pump_events();
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_NEAR(presses[0].x, 100, 1.5);
  EXPECT_NEAR(presses[0].y, 300, 1.5);
  EXPECT_NEAR(presses[1].x, 812, 0.5);
  EXPECT_NEAR(presses[1].y, 375, 0.5);
  EXPECT_EQ(touches, (std::vector<bool>{false, true}));

  // The pointer takes the look the widget under it asks for.
  screen.set_cursor_shape(CursorShape::pointing_hand);
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = int(bar + 50 * scale);
  move.motion.y = int(50 * scale);
  SDL_PushEvent(&move);
  app.pump_events();
  EXPECT_EQ(app.cursor_shape(), CursorShape::pointing_hand);
}

TEST(Input, PassingButtonLetsItsListBeDragged) {
  SceneTree tree({200, 100});
  ScrollContainer& scroll = tree.root().add<ScrollContainer>();
  scroll.set_full_rect();
  VBox& list = scroll.add<VBox>();
  for (int i = 0; i < 10; ++i) {
    Button& card = list.add<Button>("卡");
    card.set_custom_minimum_size({10, 40});
    card.set_mouse_filter(MouseFilter::pass);
  }
  tree.update_layout();
  tree.dispatch(press(50, 80));
  tree.dispatch(motion(50, 20));
  tree.dispatch(release(50, 20));
  EXPECT_DOUBLE_EQ(scroll.scroll().y, 60);

  // The wheel over a button that takes presses still scrolls the list.
  list.child(0)->set_mouse_filter(MouseFilter::stop);
  scroll.set_scroll_vertical(0);
  tree.update_layout();
  PointerEvent wheel;
  wheel.kind = PointerKind::wheel;
  wheel.position = {50, 20};
  wheel.wheel = {0, -1};
  tree.dispatch(wheel);
  EXPECT_DOUBLE_EQ(scroll.scroll().y, 60);
}

TEST(Input, ListHearsTheReleaseOfACardThatRebuiltItsRowAndStaysPutUnderAHover) {
  // A tap on a card of a scrolled row rebuilds the row from the release handler. The list
  // must still hear that release, or the next bare hover drags it along; and its content
  // must stand where its offset says at every moment, so a press lands on the card drawn.
  SceneTree tree({200, 100});
  ScrollContainer& scroll = tree.root().add<ScrollContainer>();
  scroll.set_full_rect();
  scroll.set_horizontal_enabled(true);
  scroll.set_vertical_enabled(false);
  HBox& row = scroll.add<HBox>();
  row.set_separation(0);
  std::vector<Connection> taps;
  int rebuilds = 0;
  std::function<void()> rebuild = [&] {
    ++rebuilds;
    row.remove_all_children();
    taps.clear();
    for (int i = 0; i < 6; ++i) {
      Button& card = row.add<Button>("卡");
      card.set_custom_minimum_size({100, 100});
      card.set_mouse_filter(MouseFilter::pass);
      taps.push_back(card.pressed.connect([&] { rebuild(); }));
    }
  };
  rebuild();
  tree.update_layout();
  scroll.set_scroll({250, 0});
  EXPECT_DOUBLE_EQ(row.rect().x, -250) << "the content moves with the offset, before any layout";
  tree.update_layout();

  tree.dispatch(press(60, 50));
  tree.dispatch(release(60, 50));
  ASSERT_EQ(rebuilds, 2);
  tree.step(0.016);
  for (double x = 70; x <= 190; x += 30) tree.dispatch(motion(x, 50));
  tree.step(0.016);
  EXPECT_DOUBLE_EQ(scroll.scroll().x, 250) << "a hover after the tap is no drag";
  EXPECT_DOUBLE_EQ(row.rect().x, -250);
}

}  // namespace
}  // namespace cupid

namespace cupid {
namespace {

// While the picture is held the player sees the frame before: presses, moves and keys are
// dropped, a release still ends the press begun before. Holds end when painted (here, with no
// compositor, after two frames), at once on request, or with their owner, and what waits for
// the picture runs after the last.
TEST(PictureHold, DropsInputAndEndsPaintedReleasedOrWithItsOwner) {
  SceneTree tree({400, 300});
  std::vector<std::string> log;
  auto& probe = tree.root().add<Probe>(log, "p", true);
  probe.set_full_rect();
  tree.step(0.016);
  tree.dispatch(press(10, 10));
  std::vector<std::string> calls;
  auto owner = std::make_unique<Widget>();
  Widget& held_by = tree.root().add_child(std::move(owner));
  tree.hold_picture(&held_by, [&] { calls.push_back("released"); });
  tree.when_picture_shown(nullptr, [&] { calls.push_back("shown"); });
  EXPECT_TRUE(tree.picture_held());
  EXPECT_FALSE(tree.is_at_rest());
  tree.dispatch(release(10, 10));
  tree.dispatch(press(20, 20));
  KeyEvent key;
  key.key = Key::enter;
  tree.dispatch_key(key);
  EXPECT_EQ(log, (std::vector<std::string>{"p:press", "p:release"}));
  EXPECT_EQ(tree.captured(), nullptr);
  tree.step(0.016);
  EXPECT_TRUE(calls.empty());
  tree.step(0.016);
  EXPECT_EQ(calls, (std::vector<std::string>{"released", "shown"}));
  EXPECT_FALSE(tree.picture_held());
  tree.when_picture_shown(nullptr, [&] { calls.push_back("at once"); });
  EXPECT_EQ(calls.back(), "at once");

  // Released on request, or dropped (without its call) when the owner goes.
  tree.hold_picture(&held_by, [&] { calls.push_back("released again"); });
  tree.release_holds(&held_by);
  EXPECT_EQ(calls.back(), "released again");
  tree.hold_picture(&held_by, [&] { calls.push_back("never"); });
  held_by.queue_free();
  tree.step(0.016);
  tree.step(0.016);
  EXPECT_FALSE(tree.picture_held());
  EXPECT_NE(calls.back(), "never");
  // Nothing ever painted: the hold still ends.
  tree.hold_picture(nullptr);
  for (int i = 0; i < SceneTree::MAX_HOLD_FRAMES && tree.picture_held(); ++i) {
    tree.note_render(true);
    tree.step(0.016);
  }
  EXPECT_FALSE(tree.picture_held());
}

}  // namespace
}  // namespace cupid

TEST(Input, AKeyPressedAgainWithoutAReleaseIsHeld) {
  // Not every platform flags its repeats: a press with no release between is the key held.
  App app(AppOptions{.window = true, .width = 800, .height = 400});
  ASSERT_TRUE(app.has_window());
  struct Keys : Widget {
    std::vector<bool> repeats;
    void on_key(KeyEvent& e) override { repeats.push_back(e.repeat); }
  };
  auto& keys = app.tree().root().add<Keys>();
  app.step(0);
  auto send = [&](Uint32 type, Uint8 flagged_repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = SDLK_RETURN;
    e.key.repeat = flagged_repeat;
    SDL_PushEvent(&e);
    app.pump_events();
  };
  send(SDL_KEYDOWN);
  send(SDL_KEYDOWN);     // unflagged, yet the key never came up
  send(SDL_KEYDOWN, 1);  // flagged
  send(SDL_KEYUP);
  send(SDL_KEYDOWN);
  EXPECT_EQ(keys.repeats, (std::vector<bool>{false, true, true, false}))
      << "a held Enter presses once: it cannot run through the setup screen";
}

}  // namespace
}  // namespace cupid
