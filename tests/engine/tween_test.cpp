// Tweens and timers on the frame clock: timing, easing, sequences, parallel tracks and
// cancellation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/easing.h"
#include "engine/scene_tree.h"
#include "engine/timer.h"
#include "engine/tween.h"

namespace cupid {
namespace {

TEST(Easing, CurvesStartAndEndInPlaceWithTheirShapes) {
  const Ease all[] = {Ease::linear, Ease::quad_in, Ease::quad_out, Ease::cubic_in, Ease::cubic_out,
                      Ease::cubic_in_out, Ease::sine_in_out, Ease::back_in, Ease::back_out};
  for (Ease e : all) {
    EXPECT_NEAR(ease(e, 0), 0, 1e-12);
    EXPECT_NEAR(ease(e, 1), 1, 1e-12);
  }
  EXPECT_DOUBLE_EQ(ease(Ease::linear, 0.3), 0.3);
  EXPECT_DOUBLE_EQ(ease(Ease::cubic_in, 0.5), 0.125);
  EXPECT_DOUBLE_EQ(ease(Ease::cubic_out, 0.5), 0.875);
  // Back out overshoots (about 10 %) before it settles; back in dips below zero first.
  double peak = 0;
  for (double t = 0; t <= 1; t += 0.01) peak = std::max(peak, ease(Ease::back_out, t));
  EXPECT_NEAR(peak, 1.1, 0.01);
  EXPECT_LT(ease(Ease::back_in, 0.2), 0);
}

TEST(Tweens, PropertyTrackFollowsTheFrameClock) {
  SceneTree tree;
  Widget& w = tree.root().add<Widget>();
  w.set_opacity(0);
  auto t = w.create_tween();
  t->opacity(w, 1, 0.25);
  tree.step(0.1);
  EXPECT_NEAR(w.opacity(), 0.4, 1e-9);
  tree.step(0.1);
  EXPECT_NEAR(w.opacity(), 0.8, 1e-9);
  tree.step(0.1);  // overshooting the end lands exactly on it
  EXPECT_DOUBLE_EQ(w.opacity(), 1);
  EXPECT_TRUE(t->is_done());
}

TEST(Tweens, SequencesParallelTracksIntervalsAndCallbacksKeepTheirTimes) {
  // The deal animation's shape: pop in (two tracks together), hold, fly out, then a call.
  SceneTree tree;
  Widget& w = tree.root().add<Widget>();
  w.set_scale(0.15);
  w.set_opacity(0);
  std::vector<std::string> calls;
  auto t = w.create_tween();
  t->scale(w, 1, 0.3, Ease::back_out).along().opacity(w, 1, 0.2);
  t->interval(0.9);
  t->scale(w, 0.24, 0.3, Ease::cubic_in).along().opacity(w, 0, 0.3);
  t->callback([&] { calls.push_back("done"); });
  int finished = 0;
  auto c = t->finished.connect([&] { ++finished; });

  tree.step(0.2);
  EXPECT_DOUBLE_EQ(w.opacity(), 1);
  EXPECT_GT(w.scale(), 1);  // back-out overshoot in the middle of the pop
  tree.step(0.1);
  EXPECT_DOUBLE_EQ(w.scale(), 1);
  tree.step(0.85);  // 1.15 s: still holding
  EXPECT_DOUBLE_EQ(w.scale(), 1);
  tree.step(0.2);  // 1.35 s: 0.15 s into the fly-out
  EXPECT_NEAR(w.scale(), 1 + (0.24 - 1) * ease(Ease::cubic_in, 0.5), 1e-9);
  EXPECT_TRUE(calls.empty());
  tree.step(0.15);
  EXPECT_DOUBLE_EQ(w.scale(), 0.24);
  EXPECT_EQ(calls, (std::vector<std::string>{"done"}));
  EXPECT_EQ(finished, 1);
}

TEST(Tweens, StartValueIsReadWhenItsStepBeginsUnlessGiven) {
  SceneTree tree;
  Widget& w = tree.root().add<Widget>();
  auto t = w.create_tween();
  t->interval(0.5);
  t->opacity(w, 0, 0.5);
  w.set_opacity(0.6);  // changed before the fade starts
  tree.step(0.75);
  EXPECT_NEAR(w.opacity(), 0.3, 1e-9);
  auto u = w.create_tween();
  u->opacity(w, 1, 1).from(0);
  tree.step(0.5);
  EXPECT_NEAR(w.opacity(), 0.5, 1e-9);
}

TEST(Tweens, KilledOrOrphanedTweensStopWithoutTouchingAnything) {
  SceneTree tree;
  Widget& w = tree.root().add<Widget>();
  bool called = false;
  auto t = w.create_tween();
  t->opacity(w, 0, 1).callback([&] { called = true; });
  tree.step(0.5);
  t->kill();
  tree.step(1);
  EXPECT_NEAR(w.opacity(), 0.5, 1e-9);
  EXPECT_FALSE(called);

  // A tween dies with its widget: the widget is gone before the callback is due.
  auto u = w.create_tween();
  u->interval(0.5).callback([&] { called = true; });
  w.queue_free();
  tree.step(0.1);
  tree.step(1);
  EXPECT_FALSE(called);
  EXPECT_FALSE(u->is_running());
  EXPECT_TRUE(tree.is_at_rest());

  // A tween of the tree animating a widget stops when that widget goes first.
  Widget& other = tree.root().add<Widget>();
  auto v = tree.create_tween();
  v->opacity(other, 0, 1).callback([&] { called = true; });
  tree.step(0.5);
  other.queue_free();
  tree.step(0.1);
  tree.step(1);
  EXPECT_FALSE(called);
}

TEST(Tweens, ShakeThroughOffsetsStepByStep) {
  // The tag shake: -9, +9, -6, +6, -3, back to 0, 0.05 s each.
  SceneTree tree;
  Widget& tag = tree.root().add<Widget>();
  tag.set_offsets(100, 50, 370, 126);
  tree.update_layout();
  auto t = tag.create_tween();
  for (double dx : {-9, 9, -6, 6, -3, 0}) t->position(tag, {100 + dx, 50}, 0.05);
  std::vector<double> seen;
  for (int i = 0; i < 6; ++i) {
    tree.step(0.05);
    seen.push_back(tag.position().x);
  }
  EXPECT_EQ(seen, (std::vector<double>{91, 109, 94, 106, 97, 100}));
  EXPECT_DOUBLE_EQ(tag.position().y, 50);
}

TEST(Timers, RepeatingTimerKeepsItsPeriodAndOneShotStops) {
  SceneTree tree;
  Timer& tips = tree.root().add<Timer>();
  tips.set_wait_time(1.0);
  tips.start();
  Timer& once = tree.root().add<Timer>();
  once.set_one_shot(true);
  once.start(0.45);
  int tip_fires = 0, once_fires = 0;
  auto c1 = tips.timeout.connect([&] { ++tip_fires; });
  auto c2 = once.timeout.connect([&] { ++once_fires; });
  for (int i = 0; i < 35; ++i) tree.step(0.1);  // 3.5 s
  EXPECT_EQ(tip_fires, 3);
  EXPECT_EQ(once_fires, 1);
  EXPECT_FALSE(once.is_running());
  tips.stop();
  for (int i = 0; i < 3; ++i) tree.step(0.1);
  EXPECT_TRUE(tree.is_at_rest());
}

TEST(Timers, DeferredCallsRunNextFrameAndAfterADelay) {
  SceneTree tree;
  Widget& owner = tree.root().add<Widget>();
  std::vector<std::string> order;
  tree.call_next_frame(&owner, [&] { order.push_back("next"); });
  tree.call_after(0.3, &owner, [&] { order.push_back("later"); });
  EXPECT_TRUE(order.empty());
  tree.step(0.2);
  EXPECT_EQ(order, (std::vector<std::string>{"next"}));
  tree.step(0.2);
  EXPECT_EQ(order, (std::vector<std::string>{"next", "later"}));
}

// The loop sleeps as long as frames would change nothing: forever at rest, until the first
// timer fires while only timers run, not at all while anything moves.
TEST(Rest, TheTreeSaysHowLongItsFramesWouldChangeNothing) {
  SceneTree tree;
  tree.update_layout();
  EXPECT_TRUE(std::isinf(tree.seconds_of_rest()));
  auto& slow = tree.root().add<Timer>();
  auto& fast = tree.root().add<Timer>();
  slow.start(5);
  fast.start(2);
  tree.step(0.5);
  EXPECT_DOUBLE_EQ(tree.seconds_of_rest(), 1.5);
  auto fade = tree.create_tween();
  fade->opacity(tree.root(), 0.5, 1.0);
  EXPECT_EQ(tree.seconds_of_rest(), 0);
  fade->kill();
  tree.step(0.016);
  EXPECT_GT(tree.seconds_of_rest(), 0);
}

}  // namespace
}  // namespace cupid
