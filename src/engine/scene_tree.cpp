#include "engine/scene_tree.h"

#include <algorithm>
#include <limits>
#include <chrono>

#include "engine/paint_cache.h"
#include "engine/tween.h"

namespace cupid {

namespace {
// Layout passes per frame: a wrapped label learns its height from its width, which can take
// a second pass; more means a layout that never settles.
constexpr int MAX_LAYOUT_PASSES = 4;

void erase_one(std::vector<Widget*>& list, Widget* w) {
  auto it = std::find(list.begin(), list.end(), w);
  if (it != list.end()) list.erase(it);
}
}  // namespace

SceneTree::SceneTree(Vec2 canvas_size) : canvas_size_(canvas_size), root_(std::make_unique<Widget>()) {
  root_->set_name("root");
  root_->set_mouse_filter(MouseFilter::ignore);
  root_->rect_ = {0, 0, canvas_size.x, canvas_size.y};
  root_->enter_tree(this);
}

SceneTree::~SceneTree() {
  tweens_.clear();
  deferred_.clear();
  retired_.clear();
  root_.reset();
}

void SceneTree::set_canvas_size(Vec2 size) {
  if (size == canvas_size_) return;
  canvas_size_ = size;
  Widget::place(*root_, {0, 0, size.x, size.y});
  mark_layout_dirty();
}

void SceneTree::set_pixel_scale(double scale) {
  if (!(scale > 0) || scale == pixel_scale_) return;
  pixel_scale_ = scale;
  std::vector<Widget*> stack{root_.get()};
  while (!stack.empty()) {
    Widget* w = stack.back();
    stack.pop_back();
    w->on_pixel_scale_changed();
    for (auto& c : w->children_) stack.push_back(c.get());
  }
  mark_layout_dirty();
}

void SceneTree::widget_entered(Widget& w) { mark_layout_dirty(); }

void SceneTree::widget_restacked(const Widget& w) {
  if (w.cache_ && w.cache_->shown) vacated_.push_back(w.cache_->bounds);
  for (const auto& c : w.children_) widget_restacked(*c);
  mark_visual_dirty();
}

void SceneTree::widget_exiting(Widget& w) {
  if (w.cache_ && w.cache_->shown) {
    vacated_.push_back(w.cache_->bounds);
    w.cache_->shown = false;
  }
  erase_one(processing_, &w);
  erase_one(free_queue_, &w);
  for (auto& [name, members] : groups_) erase_one(members, &w);
  if (hovered_ == &w) hovered_ = nullptr;
  if (capture_ == &w) capture_ = nullptr;
  mark_layout_dirty();
}

void SceneTree::set_processing(Widget& w, bool enabled) {
  erase_one(processing_, &w);
  if (enabled) processing_.push_back(&w);
}

void SceneTree::queue_free(Widget& w) {
  if (std::find(free_queue_.begin(), free_queue_.end(), &w) == free_queue_.end()) free_queue_.push_back(&w);
}

void SceneTree::flush_frees() {
  retired_.clear();
  while (!free_queue_.empty()) {
    Widget* w = free_queue_.front();
    free_queue_.erase(free_queue_.begin());
    if (Widget* parent = w->parent()) parent->remove_child(*w);  // destroyed here
  }
}

void SceneTree::step(double dt) {
  step_started_ms_ =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
  time_ += dt;
  ++frame_;
  run_holds();
  run_deferred();
  run_processing(dt);
  run_tweens(dt);
  flush_frees();
  update_layout();
}

void SceneTree::hold_picture(Widget* owner, std::function<void()> released) {
  holds_.push_back({owner ? owner->lifetime() : std::weak_ptr<void>{}, owner != nullptr, std::move(released), renders_});
  mark_visual_dirty();
}

void SceneTree::when_picture_shown(Widget* owner, std::function<void()> fn) {
  if (holds_.empty()) {
    fn();
    return;
  }
  after_holds_.push_back({owner ? owner->lifetime() : std::weak_ptr<void>{}, owner != nullptr, std::move(fn)});
}

void SceneTree::release_holds(Widget* owner) {
  if (owner) run_holds(owner);
}

void SceneTree::run_holds(Widget* release_now) {
  if (holds_.empty()) return;
  std::vector<Hold> ended;
  const std::shared_ptr<void> releasing = release_now ? release_now->lifetime().lock() : nullptr;
  std::erase_if(holds_, [&](Hold& h) {
    if (h.owned && h.owner.expired()) return true;
    if (release_now) {
      if (!h.owned || h.owner.lock() != releasing) return false;
      ended.push_back(std::move(h));
      return true;
    }
    ++h.frames;
    // A hold started between two frames is first rendered at the end of the next one.
    const bool rendered = renders_ > h.renders;
    const bool ready = rendered ? !paints_left_ : h.frames >= 2;
    if (!ready && h.frames < MAX_HOLD_FRAMES) return false;
    ended.push_back(std::move(h));
    return true;
  });
  if (holds_.empty()) mark_visual_dirty();  // the frame composes what waited
  for (Hold& h : ended) {
    if (h.released && !(h.owned && h.owner.expired())) h.released();
  }
  if (!holds_.empty()) return;
  std::vector<Deferred> due;
  due.swap(after_holds_);
  for (Deferred& d : due) {
    if (d.owned && d.owner.expired()) continue;
    d.fn();
  }
}

void SceneTree::run_deferred() {
  std::vector<Deferred> due;
  due.swap(deferred_);
  for (Deferred& d : due) {
    if (d.owned && d.owner.expired()) continue;
    d.fn();
  }
}

void SceneTree::run_processing(double dt) {
  // Handlers may add or remove processing widgets; walk a copy and skip those gone.
  const std::vector<Widget*> snapshot = processing_;
  for (Widget* w : snapshot) {
    if (std::find(processing_.begin(), processing_.end(), w) != processing_.end()) w->process(dt);
  }
}

void SceneTree::run_tweens(double dt) {
  const auto snapshot = tweens_;
  for (const auto& t : snapshot) t->advance(dt);
  std::erase_if(tweens_, [](const auto& t) { return !t->is_running(); });
}

void SceneTree::update_layout() {
  for (int pass = 0; pass < MAX_LAYOUT_PASSES && layout_dirty_; ++pass) {
    layout_dirty_ = false;
    // Depth first, parents before children, so each child sees its parent's final rect.
    std::vector<Widget*> stack{root_.get()};
    while (!stack.empty()) {
      Widget* w = stack.back();
      stack.pop_back();
      if (!w->visible_) continue;
      w->layout_children();
      for (auto& c : w->children_) stack.push_back(c.get());
    }
  }
}

std::shared_ptr<Tween> SceneTree::create_tween(Widget* owner) {
  auto t = std::make_shared<Tween>(owner ? owner->lifetime() : std::weak_ptr<void>{}, owner != nullptr);
  tweens_.push_back(t);
  return t;
}

void SceneTree::call_next_frame(Widget* owner, std::function<void()> fn) {
  deferred_.push_back({owner ? owner->lifetime() : std::weak_ptr<void>{}, owner != nullptr, std::move(fn)});
}

std::shared_ptr<Tween> SceneTree::call_after(double seconds, Widget* owner, std::function<void()> fn) {
  auto t = create_tween(owner);
  t->interval(seconds).callback(std::move(fn));
  return t;
}

void SceneTree::add_to_group(const std::string& group, Widget& widget) {
  auto& members = groups_[group];
  if (std::find(members.begin(), members.end(), &widget) == members.end()) members.push_back(&widget);
}

Widget* SceneTree::first_in_group(const std::string& group) const {
  auto it = groups_.find(group);
  return it == groups_.end() || it->second.empty() ? nullptr : it->second.front();
}

bool SceneTree::is_at_rest() const {
  return processing_.empty() && tweens_.empty() && deferred_.empty() && free_queue_.empty() && retired_.empty() &&
         holds_.empty() && !layout_dirty_;
}

double SceneTree::seconds_of_rest() const {
  if (!tweens_.empty() || !deferred_.empty() || !free_queue_.empty() || !retired_.empty() || !holds_.empty() ||
      layout_dirty_) {
    return 0;
  }
  double quiet = std::numeric_limits<double>::infinity();
  for (const Widget* w : processing_) quiet = std::min(quiet, w->quiet_for());
  return std::max(quiet, 0.0);
}

// --- Keys ---

bool SceneTree::deliver_key(Widget& w, KeyEvent& event) {
  if (!w.visible_ || w.queued_free_) return false;
  // A handler may take widgets out of the tree: walk the children as they were.
  std::vector<std::pair<Widget*, std::weak_ptr<void>>> children;
  for (auto it = w.children_.rbegin(); it != w.children_.rend(); ++it) children.emplace_back(it->get(), (*it)->lifetime());
  const std::weak_ptr<void> alive = w.lifetime();
  for (auto& [child, child_alive] : children) {
    if (child_alive.expired() || child->parent() != &w) continue;
    if (deliver_key(*child, event)) return true;
  }
  if (alive.expired()) return event.accepted;
  w.on_key(event);
  return event.accepted;
}

void SceneTree::dispatch_key(KeyEvent event) {
  if (picture_held()) return;
  deliver_key(*root_, event);
  mark_visual_dirty();
}

// --- Pointer input ---

Widget* SceneTree::hit_in(Widget& w, const Transform& parent_to_canvas, Vec2 p) const {
  if (!w.visible_ || w.queued_free_) return nullptr;
  const Transform to_canvas = parent_to_canvas * w.local_transform();
  const Vec2 local = to_canvas.inverted().map(p);
  const bool inside = Rect{0, 0, w.rect_.w, w.rect_.h}.contains(local);
  if (w.clip_contents_ && !inside) return nullptr;
  for (auto it = w.children_.rbegin(); it != w.children_.rend(); ++it) {
    if (Widget* hit = hit_in(**it, to_canvas, p)) return hit;
  }
  return inside && w.mouse_filter_ != MouseFilter::ignore ? &w : nullptr;
}

Widget* SceneTree::hit_test(Vec2 p) const { return hit_in(*root_, Transform{}, p); }

void SceneTree::set_hovered(Widget* w) {
  if (w == hovered_) return;
  Widget* old = hovered_;
  hovered_ = w;
  if (old) {
    old->hovered_ = false;
    old->on_hover_changed();
  }
  if (w) {
    w->hovered_ = true;
    w->on_hover_changed();
  }
}

void SceneTree::deliver(Widget* target, PointerEvent& event) {
  // The chain is taken before anyone handles the event: a handler may take its own widget out
  // of the tree (a tapped card rebuilds its row), and the ancestors still must hear the event.
  // A list that never heard its release would go on dragging under a pointer that only hovers.
  struct Link {
    Widget* widget;
    std::weak_ptr<void> alive;
  };
  std::vector<Link> chain;
  for (Widget* w = target; w; w = w->parent()) chain.push_back({w, w->lifetime()});
  // Handlers may free widgets; a freed one is only destroyed at the end of the frame.
  for (const Link& link : chain) {
    if (link.alive.expired()) continue;
    Widget* w = link.widget;
    const MouseFilter filter = w->mouse_filter_;
    if (filter == MouseFilter::ignore) continue;
    event.local = w->canvas_transform().inverted().map(event.position);
    w->on_pointer(event);
    if (!link.alive.expired()) w->pointer_input.emit(event);
    if (event.accepted) return;
    // A wheel turn goes up until someone uses it, so a list scrolls under its buttons.
    if (filter == MouseFilter::stop && event.kind != PointerKind::wheel) return;
  }
}

void SceneTree::dispatch(PointerEvent event) {
  // A release still ends a press begun before the hold, so nothing stays captured.
  if (picture_held() && event.kind != PointerKind::release) return;
  if (event.kind == PointerKind::press) {
    Widget* target = capture_ ? capture_ : hit_test(event.position);
    if (!capture_) {
      capture_ = target;
      set_hovered(target);
    }
    buttons_down_ |= 1 << event.button;
    deliver(target, event);
    return;
  }
  if (event.kind == PointerKind::release) {
    Widget* target = capture_ ? capture_ : hit_test(event.position);
    buttons_down_ &= ~(1 << event.button);
    if (buttons_down_ == 0) capture_ = nullptr;
    deliver(target, event);
    // After a touch lifts nothing stays under the finger.
    set_hovered(event.touch ? nullptr : hit_test(event.position));
    return;
  }
  if (event.kind == PointerKind::motion) {
    if (capture_) {
      // A held press keeps going to its widget; it counts as hovered only while over it.
      set_hovered(hit_test(event.position) == capture_ ? capture_ : nullptr);
      deliver(capture_, event);
      return;
    }
    Widget* target = hit_test(event.position);
    set_hovered(target);
    deliver(target, event);
    return;
  }
  deliver(hit_test(event.position), event);
}

}  // namespace cupid
