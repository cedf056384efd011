#pragma once
// The live widget tree and its frame: processing, tweens, deferred calls, deferred removal,
// layout and pointer dispatch. Needs no window, so tests drive it with step().
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/geometry.h"
#include "engine/pointer_event.h"
#include "engine/widget.h"

namespace cupid {

class Tween;

class SceneTree {
 public:
  explicit SceneTree(Vec2 canvas_size = {1624, 750});
  ~SceneTree();
  SceneTree(const SceneTree&) = delete;
  SceneTree& operator=(const SceneTree&) = delete;

  // The root widget; it always covers the canvas.
  Widget& root() { return *root_; }
  Vec2 canvas_size() const { return canvas_size_; }
  void set_canvas_size(Vec2 size);
  // Frame pixels per canvas unit (the window's fit); text keeps a legible size against it.
  double pixel_scale() const { return pixel_scale_; }
  void set_pixel_scale(double scale);

  // One frame: deferred calls, processing, tweens, removals, then layout.
  void step(double dt);
  // Lays out what changed; step() does this, tests may call it after building a tree.
  void update_layout();
  // When the last step() began, on the steady clock in milliseconds: the compositor paints
  // ahead only while the frame as a whole is within its budget.
  double step_started_ms() const { return step_started_ms_; }
  // Seconds advanced by step() since the tree was made.
  double time() const { return time_; }
  // Frames stepped so far.
  long frame() const { return frame_; }

  // A pointer event in canvas coordinates, dispatched at once.
  void dispatch(PointerEvent event);
  // A key press, dispatched at once: the topmost visible widgets first (children before their
  // parent, later siblings before earlier ones) until one accepts it.
  void dispatch_key(KeyEvent event);
  // The topmost widget under a canvas point that takes pointer input.
  Widget* hit_test(Vec2 canvas_point) const;
  Widget* hovered() const { return hovered_; }
  // The pointer left the window: nothing is hovered any more.
  void pointer_left() { set_hovered(nullptr); }
  Widget* captured() const { return capture_; }

  // A tween driven by this tree; bound to the owner when one is given.
  std::shared_ptr<Tween> create_tween(Widget* owner = nullptr);
  // Runs fn on the next frame, unless the owner is gone by then.
  void call_next_frame(Widget* owner, std::function<void()> fn);
  // Runs fn after the given seconds of frame time, unless the owner is gone by then.
  std::shared_ptr<Tween> call_after(double seconds, Widget* owner, std::function<void()> fn);

  // Named groups: the screen shell registers itself as "main" and screens find it so.
  void add_to_group(const std::string& group, Widget& widget);
  Widget* first_in_group(const std::string& group) const;

  // Nothing runs by itself (no processing widget, tween, timer, deferred call or pending
  // layout): until the next input, frames would change nothing.
  bool is_at_rest() const;
  // How long frames would change nothing: infinity at rest, the time until the first timer
  // fires when only timers run, else 0. The loop sleeps that long.
  double seconds_of_rest() const;
  // Something on screen may have changed since the last composition.
  bool needs_composition() const { return visual_dirty_; }
  void clear_visual_dirty() { visual_dirty_ = false; }
  void mark_visual_dirty() { visual_dirty_ = true; }
  void mark_layout_dirty() { layout_dirty_ = true; visual_dirty_ = true; }
  // Kept by the compositor: renders so far, and whether the last one left widgets unpainted
  // (transparent ones, or any while the picture is held: they are painted ahead, a share a
  // frame).
  void note_render(bool paints_left) {
    ++renders_;
    paints_left_ = paints_left;
  }
  long renders() const { return renders_; }
  bool paints_left() const { return paints_left_; }

  // Keeps the frame on screen as it is while what just changed (a new screen, an overlay
  // opening or closing) is painted ahead, so the change shows in one frame that only composes.
  // The hold ends once a render left nothing to paint, after two frames with no render at all
  // (no window), or at the latest after MAX_HOLD_FRAMES; then `released` runs. It is dropped
  // with its owner. While any hold lasts, presses, pointer moves and keys are dropped: they
  // would land on widgets the player cannot see yet.
  static constexpr int MAX_HOLD_FRAMES = 30;
  void hold_picture(Widget* owner, std::function<void()> released = {});
  bool picture_held() const { return !holds_.empty(); }
  // Ends the owner's holds now, painted or not (something must show at once).
  void release_holds(Widget* owner);
  // Runs fn once no hold is left (at once when none is): entrances start when they are seen.
  void when_picture_shown(Widget* owner, std::function<void()> fn);
  // Frame areas to compose again although no picture in them changed: where widgets that left
  // the tree were last shown, and where a raised widget now lies over others.
  std::vector<Rect> take_vacated() { return std::exchange(vacated_, {}); }

 private:
  friend class Widget;
  void widget_entered(Widget& w);
  void widget_exiting(Widget& w);
  // The widget now lies above its former siblings.
  void widget_restacked(const Widget& w);
  void set_processing(Widget& w, bool enabled);
  void queue_free(Widget& w);
  // Keeps a detached widget alive until the end of the frame.
  void retire(std::unique_ptr<Widget> w) { retired_.push_back(std::move(w)); }
  void flush_frees();
  void run_processing(double dt);
  void run_tweens(double dt);
  void run_deferred();
  void set_hovered(Widget* w);
  // Hands the event to the widget and up its parents while the filters allow.
  void deliver(Widget* target, PointerEvent& event);
  bool deliver_key(Widget& w, KeyEvent& event);
  Widget* hit_in(Widget& w, const Transform& parent_to_canvas, Vec2 p) const;

  Vec2 canvas_size_;
  double pixel_scale_ = 1;
  std::unique_ptr<Widget> root_;
  std::vector<Widget*> processing_;
  std::vector<Widget*> free_queue_;
  std::vector<std::unique_ptr<Widget>> retired_;
  std::vector<Rect> vacated_;
  std::vector<std::shared_ptr<Tween>> tweens_;
  struct Deferred {
    std::weak_ptr<void> owner;
    bool owned;
    std::function<void()> fn;
  };
  std::vector<Deferred> deferred_;
  struct Hold {
    std::weak_ptr<void> owner;
    bool owned;
    std::function<void()> released;
    long renders;
    int frames = 0;
  };
  std::vector<Hold> holds_;
  std::vector<Deferred> after_holds_;
  void run_holds(Widget* release_now = nullptr);
  std::map<std::string, std::vector<Widget*>> groups_;
  Widget* hovered_ = nullptr;
  Widget* capture_ = nullptr;
  int buttons_down_ = 0;
  bool layout_dirty_ = true;
  bool visual_dirty_ = true;
  double time_ = 0;
  long frame_ = 0;
  long renders_ = 0;
  bool paints_left_ = false;
  double step_started_ms_ = 0;
};

}  // namespace cupid
