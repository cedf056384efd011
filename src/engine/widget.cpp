/*
 * Keeps a tree of widgets in which each parent owns its children, and turns anchors and offsets
 * into rectangles. Setters compare with the old value where repeated calls are likely, then report
 * to the scene tree either a layout change, which also drops cached minimum sizes up to the root,
 * or a purely visual one. The tree's layout pass comes back through layout_children() and place(),
 * which store the results. Outside a tree these reports go nowhere, and enter_tree() hands over
 * the processing and removal requests made until then.
 */
#include "engine/widget.h"

#include <algorithm>

#include "engine/paint_cache.h"
#include "engine/property_reader.h"
#include "engine/scene_tree.h"
#include "engine/tween.h"
#include "platform/dev_log.h"
#include "platform/text_format.h"
#include "platform/value.h"

namespace cupid {

// Weak pointers to this token expire with the widget; that is how tweens and the screen shell
// notice its end.
Widget::Widget() : lifetime_(std::make_shared<int>(0)) {}

Widget::~Widget() {
  // Leaves while the children still exist, so the scene tree is told about the whole subtree
  // before its pointers dangle.
  if (tree_) exit_tree();
  children_.clear();
}

// The child must not be null. It enters the tree last, when its parent link and its place among
// the siblings are set, because entering can run its on_ready().
Widget& Widget::add_child(std::unique_ptr<Widget> child) {
  Widget& c = *child;
  c.parent_ = this;
  children_.push_back(std::move(child));
  queue_layout();
  if (tree_) c.enter_tree(tree_);
  return c;
}

// Hands ownership back to the caller, or returns nullptr if the widget is not a direct child. The
// parent link is cut only after exit_tree(), so tree_exiting handlers still find the parent.
std::unique_ptr<Widget> Widget::remove_child(Widget& child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& p) { return p.get() == &child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Widget> owned = std::move(*it);
  children_.erase(it);
  if (owned->tree_) owned->exit_tree();
  owned->parent_ = nullptr;
  queue_layout();
  return owned;
}

void Widget::raise_child(Widget& child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& p) { return p.get() == &child; });
  if (it == children_.end()) return;
  const bool moves = it + 1 != children_.end();
  // Moves the child to the end and keeps the order of the others: raising B in A B C D gives A C D
  // B.
  std::rotate(it, it + 1, children_.end());
  if (moves && tree_) tree_->widget_restacked(child);
  queue_layout();
}

void Widget::remove_all_children() {
  while (!children_.empty()) {
    std::unique_ptr<Widget> gone = remove_child(*children_.back());
    // A child may be removed from within its own handler, so inside a tree it is retired rather
    // than destroyed here. Outside a tree it is destroyed at the end of this pass.
    if (tree_) tree_->retire(std::move(gone));
  }
}

Widget* Widget::child(int index) const {
  if (index < 0 || index >= child_count()) return nullptr;
  return children_[index].get();
}

void Widget::queue_free() {
  if (queued_free_) return;
  // Outside a tree the request is only remembered; enter_tree() passes it on.
  queued_free_ = true;
  if (tree_) tree_->queue_free(*this);
}

// Widgets register from the parent down but become ready from the children up, so on_ready() can
// count on children that are ready themselves. It runs once in a widget's life, while the pixel
// scale notice comes with every entry.
void Widget::enter_tree(SceneTree* tree) {
  tree_ = tree;
  tree->widget_entered(*this);
  on_pixel_scale_changed();
  for (auto& c : children_) c->enter_tree(tree);
  if (processing_) tree->set_processing(*this, true);
  if (queued_free_) tree->queue_free(*this);
  if (!ready_) {
    ready_ = true;
    on_ready();
  }
}

// Goes from the children up. tree_ is cleared last, so tree_exiting handlers can still reach the
// tree.
void Widget::exit_tree() {
  for (auto& c : children_) c->exit_tree();
  tree_exiting.emit();
  if (tree_) tree_->widget_exiting(*this);
  tree_ = nullptr;
}

Widget* Widget::find_node(std::string_view name) const {
  // Breadth first: of two widgets with the same name the one nearer to this wins.
  std::vector<const Widget*> level{this};
  while (!level.empty()) {
    std::vector<const Widget*> next;
    for (const Widget* w : level) {
      for (auto& c : w->children_) {
        if (c->name_ == name) return c.get();
        next.push_back(c.get());
      }
    }
    level.swap(next);
  }
  return nullptr;
}

// Follows direct children by name, one path part at a time: "a/b" is child a, then its child b.
// The first of several equal names wins without trying the others. An empty path or a missing part
// gives nullptr.
Widget* Widget::node_at(std::string_view path) const {
  const Widget* at = this;
  while (at && !path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Widget* next = nullptr;
    for (auto& c : at->children_) {
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Widget*>(at == this ? nullptr : at);
}

// The nearest widget upward with a path of its own names the layout.
std::string Widget::layout_path() const {
  for (const Widget* w = this; w; w = w->parent_) {
    if (!w->layout_path_.empty()) return w->layout_path_;
  }
  return "(built in code)";
}

void Widget::report_missing(std::string_view name, bool wrong_type) const {
  devlog::error(fill(wrong_type ? "layout %s: widget %s has the wrong type" : "layout %s: no widget named %s",
                     {layout_path(), name}));
}

// --- Layout ---

// Setting what is already set lays nothing out again: a parent that places its children on
// every layout pass would otherwise keep the tree from ever resting.
void Widget::set_anchors(double l, double t, double r, double b) {
  if (anchors_[0] == l && anchors_[1] == t && anchors_[2] == r && anchors_[3] == b) return;
  anchors_[0] = l, anchors_[1] = t, anchors_[2] = r, anchors_[3] = b;
  queue_layout();
}

void Widget::set_offsets(double l, double t, double r, double b) {
  if (offsets_[0] == l && offsets_[1] == t && offsets_[2] == r && offsets_[3] == b) return;
  offsets_[0] = l, offsets_[1] = t, offsets_[2] = r, offsets_[3] = b;
  queue_layout();
}

void Widget::set_offset(int side, double value) {
  if (side < 0 || side > 3 || offsets_[side] == value) return;
  offsets_[side] = value;
  queue_layout();
}

void Widget::set_full_rect(double margin) {
  set_anchors(0, 0, 1, 1);
  set_offsets(margin, margin, -margin, -margin);
}

void Widget::set_position(Vec2 p) {
  const double dx = p.x - rect_.x, dy = p.y - rect_.y;
  if (dx == 0 && dy == 0) return;
  // Moving opposite edges together keeps the size. rect_ follows at once because the next call
  // measures from it: otherwise two calls for x = 10 from 0, with no layout between, would shift
  // the offsets by 20.
  offsets_[0] += dx, offsets_[2] += dx, offsets_[1] += dy, offsets_[3] += dy;
  rect_.x = p.x, rect_.y = p.y;
  queue_layout();
}

void Widget::set_size(Vec2 s) {
  // Solves for the offset that gives the wanted size under the present anchors. In a parent 400
  // wide, with anchors 0 and 1 and a left offset of 20, a width of 100 needs 20 + 100 - 400 =
  // -280, which puts the right edge at 120.
  const double right = offsets_[0] + s.x - (anchors_[2] - anchors_[0]) * (parent_ ? parent_->rect_.w : 0);
  const double bottom = offsets_[1] + s.y - (anchors_[3] - anchors_[1]) * (parent_ ? parent_->rect_.h : 0);
  if (offsets_[2] == right && offsets_[3] == bottom) return;
  offsets_[2] = right;
  offsets_[3] = bottom;
  queue_layout();
}

void Widget::set_custom_minimum_size(Vec2 size) {
  if (custom_min_ == size) return;
  custom_min_ = size;
  queue_layout();
}

// Cached until queue_layout() is called on this widget or one below it. A change that affects
// content_minimum_size() must therefore go through queue_layout() or invalidate_minimum().
Vec2 Widget::minimum_size() const {
  if (!min_valid_) {
    const Vec2 content = content_minimum_size();
    cached_min_ = {std::max(content.x, custom_min_.x), std::max(content.y, custom_min_.y)};
    min_valid_ = true;
  }
  return cached_min_;
}

void Widget::set_h_size_flags(int flags) {
  h_flags_ = flags;
  queue_layout();
}

void Widget::set_v_size_flags(int flags) {
  v_flags_ = flags;
  queue_layout();
}

void Widget::set_stretch_ratio(double ratio) {
  stretch_ratio_ = std::max(0.0, ratio);
  queue_layout();
}

void Widget::invalidate_minimum() {
  // Climbs to the root because a parent's minimum may be computed from its children's.
  for (Widget* w = this; w; w = w->parent_) w->min_valid_ = false;
}

void Widget::queue_layout() {
  invalidate_minimum();
  if (tree_) tree_->mark_layout_dirty();
}

// In a parent 400 wide, anchors of 0.5 with offsets -50 and 50 give the edges 150 and 250. With a
// minimum width of 120 the right edge moves to 270 and the left one stays.
Rect Widget::anchored_rect(const Widget& c, Vec2 ps) {
  double l = c.anchors_[0] * ps.x + c.offsets_[0];
  double t = c.anchors_[1] * ps.y + c.offsets_[1];
  double r = c.anchors_[2] * ps.x + c.offsets_[2];
  double b = c.anchors_[3] * ps.y + c.offsets_[3];
  const Vec2 min = c.minimum_size();
  // Too small: grow toward the right and the bottom.
  r = std::max(r, l + min.x);
  b = std::max(b, t + min.y);
  return {l, t, r - l, b - t};
}

void Widget::layout_children() {
  for (auto& c : children_) place(*c, anchored_rect(*c, rect_.size()));
}

void Widget::place(Widget& c, const Rect& r) {
  if (c.rect_ == r) return;
  // Only a new size needs a repaint; a plain move just composes again.
  const bool resized = c.rect_.w != r.w || c.rect_.h != r.h;
  c.rect_ = r;
  if (resized) {
    // Recentred before the notices below, so their handlers see a pivot that fits the new size.
    if (c.pivot_centered_) c.pivot_ = c.rect_.size() * 0.5;
    c.queue_repaint();
    c.on_resized();
    c.resized.emit();
  }
  if (c.tree_) c.tree_->mark_visual_dirty();
}

// --- Look ---

void Widget::notify_visual_change() {
  if (tree_) tree_->mark_visual_dirty();
}

void Widget::set_visible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  // This marks the picture dirty as well, so no separate visual notice is needed.
  queue_layout();
}

bool Widget::is_visible_in_tree() const {
  for (const Widget* w = this; w; w = w->parent_) {
    if (!w->visible_) return false;
  }
  return true;
}

void Widget::set_modulate(const Color& c) {
  if (modulate_ == c) return;
  modulate_ = c;
  notify_visual_change();
}

void Widget::set_self_modulate(const Color& c) {
  if (self_modulate_ == c) return;
  self_modulate_ = c;
  notify_visual_change();
}

// Opacity is the alpha of modulate: it replaces that alpha and leaves the colour as it is.
void Widget::set_opacity(double a) { set_modulate(modulate_.with_alpha(std::clamp(a, 0.0, 1.0))); }

void Widget::set_scale(double s) {
  if (scale_ == s) return;
  scale_ = s;
  notify_visual_change();
}

void Widget::set_rotation(double r) {
  if (rotation_ == r) return;
  rotation_ = r;
  notify_visual_change();
}

void Widget::set_pivot_centered(bool centered) {
  // The flag makes place() recentre the pivot on every later resize; the call below covers the
  // present size.
  pivot_centered_ = centered;
  if (centered) set_pivot(size() * 0.5);
}

void Widget::set_pivot(Vec2 p) {
  if (pivot_ == p) return;
  pivot_ = p;
  notify_visual_change();
}

void Widget::set_clip_contents(bool clip) {
  if (clip_contents_ == clip) return;
  clip_contents_ = clip;
  notify_visual_change();
}

Transform Widget::local_transform() const {
  Transform t = Transform::translation(rect_.x, rect_.y);
  if (scale_ != 1 || rotation_ != 0) {
    // Applied from right to left: pivot to the origin, scale, rotate, pivot back, then the move to
    // the widget's place. With the pivot at (50, 20) and a scale of 2, the corner (0, 0) lands at
    // (-50, -20) from that place, and the pivot itself stays put.
    t = t * Transform::translation(pivot_.x, pivot_.y) * Transform::rotation(rotation_) *
        Transform::scaling(scale_) * Transform::translation(-pivot_.x, -pivot_.y);
  }
  return t;
}

Transform Widget::canvas_transform() const {
  Transform t = local_transform();
  // Each ancestor goes on the left, so its transform applies after those of the widgets inside it.
  for (const Widget* w = parent_; w; w = w->parent_) t = w->local_transform() * t;
  return t;
}

Rect Widget::canvas_rect() const { return canvas_transform().map_bounds({0, 0, rect_.w, rect_.h}); }

// --- Frame ---

void Widget::set_processing(bool enabled) {
  if (processing_ == enabled) return;
  processing_ = enabled;
  // Without a tree only the flag changes, and enter_tree() registers the widget later.
  if (tree_) tree_->set_processing(*this, enabled);
}

void Widget::queue_repaint() {
  // The version marks the widget's own picture as changed. Opacity, scale or position changes
  // leave it alone, as they only affect how that picture is composed.
  ++paint_version_;
  notify_visual_change();
}

std::shared_ptr<Tween> Widget::create_tween() {
  if (tree_) return tree_->create_tween(this);
  // Outside a tree nothing would drive it; hand out a dead one so callers need no checks.
  auto t = std::make_shared<Tween>(lifetime(), true);
  t->kill();
  return t;
}

PaintCache& Widget::paint_cache() const {
  // Made on first request, so a widget that is never asked for its cache carries none.
  if (!cache_) cache_ = std::make_unique<PaintCache>();
  return *cache_;
}

// The end of the lookup: subclasses try their own keys first and then call this. True means the
// key is known, even if the value could not be read and the property kept its old value; false
// means no class on the way knew it.
bool Widget::set_property(std::string_view key, const Value& v, PropertyReader& in) {
  if (key == "anchors") {
    double a[4];
    if (in.anchors(v, a)) set_anchors(a[0], a[1], a[2], a[3]);
  } else if (key == "offsets") {
    double o[4];
    if (in.quad(v, o)) set_offsets(o[0], o[1], o[2], o[3]);
  } else if (key == "rect") {
    double r[4];
    if (in.quad(v, r)) {
      set_anchors(0, 0, 0, 0);
      // The value is x, y, width, height: 10, 20, 100, 50 becomes the offsets 10, 20, 110, 70.
      // Zero anchors tie them to the parent's top-left corner.
      set_offsets(r[0], r[1], r[0] + r[2], r[1] + r[3]);
    }
  } else if (key == "min_size") {
    Vec2 s;
    if (in.pair(v, s)) set_custom_minimum_size(s);
  } else if (key == "h_flags" || key == "v_flags") {
    int f;
    if (in.size_flags(v, f)) key == "h_flags" ? set_h_size_flags(f) : set_v_size_flags(f);
  } else if (key == "stretch_ratio") {
    double r;
    if (in.number(v, r)) set_stretch_ratio(r);
  } else if (key == "visible") {
    bool b;
    if (in.flag(v, b)) set_visible(b);
  } else if (key == "modulate" || key == "self_modulate") {
    Color c;
    if (in.color(v, c)) key == "modulate" ? set_modulate(c) : set_self_modulate(c);
  } else if (key == "opacity") {
    double a;
    if (in.number(v, a)) set_opacity(a);
  } else if (key == "scale") {
    double s;
    if (in.number(v, s)) set_scale(s);
  } else if (key == "rotation_degrees") {
    double d;
    if (in.number(v, d)) set_rotation(d * M_PI / 180);
  } else if (key == "pivot") {
    Vec2 p;
    if (v == "center") set_pivot_centered(true);
    else if (in.pair(v, p)) set_pivot(p);
  } else if (key == "clip_contents") {
    bool b;
    if (in.flag(v, b)) set_clip_contents(b);
  } else if (key == "cursor") {
    int i;
    // The index into this list is cast straight to CursorShape, so the names must stay in the
    // order of the enum.
    if (in.choice(v, {"arrow", "pointing_hand"}, i)) set_cursor_shape(CursorShape(i));
  } else if (key == "mouse_filter") {
    MouseFilter f;
    if (in.mouse_filter(v, f)) set_mouse_filter(f);
  } else {
    return false;
  }
  return true;
}

}  // namespace cupid
