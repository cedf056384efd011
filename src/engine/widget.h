#pragma once
// The base of every element on screen: a node of the retained tree with layout, look and input.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/key_event.h"
#include "engine/pointer_event.h"
#include "platform/signal.h"
#include "platform/value_fwd.h"

namespace cupid {

class SceneTree;
class Painter;
class PropertyReader;
class Tween;
struct PaintCache;

// How a widget takes part in pointer input: takes it, takes it and lets parents see it too,
// or is invisible to the pointer (its children still are not).
enum class MouseFilter { stop, pass, ignore };

// The mouse pointer's look while it is over a widget.
enum class CursorShape { arrow, pointing_hand };

// Size flags that containers read: fill the cell, take a share of spare room, or sit in it.
enum SizeFlag : int { SIZE_FILL = 1, SIZE_EXPAND = 2, SIZE_SHRINK_CENTER = 4, SIZE_SHRINK_END = 8 };

class Widget {
 public:
  Widget();
  virtual ~Widget();
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;

  // The class name layout files use for this widget.
  virtual std::string_view class_name() const { return "Widget"; }

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  // --- Tree ---
  Widget* parent() const { return parent_; }
  SceneTree* tree() const { return tree_; }
  // Adds a child on top of the existing ones (drawn above them, hit first).
  Widget& add_child(std::unique_ptr<Widget> child);
  template <typename T, typename... Args>
  T& add(Args&&... args) {
    return static_cast<T&>(add_child(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  // Detaches a child and hands it back; nullptr when it is not a child. Dropping it destroys
  // it at once: never do that to a widget whose handler may still be running.
  std::unique_ptr<Widget> remove_child(Widget& child);
  // Moves a child to the top of its siblings.
  void raise_child(Widget& child);
  // Takes every child out at once (layout and lookups no longer see them) but destroys them
  // only at the end of the frame, so a list can be rebuilt from a handler of one of its rows.
  void remove_all_children();
  const std::vector<std::unique_ptr<Widget>>& children() const { return children_; }
  int child_count() const { return static_cast<int>(children_.size()); }
  Widget* child(int index) const;
  // Removal at the end of the frame, so a handler of this widget can finish.
  void queue_free();
  bool is_queued_for_deletion() const { return queued_free_; }
  // Expires when the widget is destroyed; tweens, timers and callbacks hold it.
  std::weak_ptr<void> lifetime() const { return lifetime_; }

  // --- Lookup by unique name ---
  // The widget of that name in this subtree (itself excluded) nearest to this one; no report.
  Widget* find_node(std::string_view name) const;
  // As find_node, typed; a missing or mistyped widget is reported with the layout it was
  // expected in, since every layout must provide the names its code uses.
  template <typename T = Widget>
  T* find(std::string_view name) const {
    return checked<T>(find_node(name), name);
  }
  // The widget at a path of child names below this one ("Card/Margin/Grid/Slot1"), typed;
  // reported like find() when it is not there.
  template <typename T = Widget>
  T* find_path(std::string_view path) const {
    return checked<T>(node_at(path), path);
  }
  // The layout file this widget was built from, or of its nearest ancestor that has one.
  std::string layout_path() const;
  void set_layout_path(std::string path) { layout_path_ = std::move(path); }

  // --- Layout ---
  // Anchors are fractions of the parent rectangle; offsets are pixels added to them.
  void set_anchors(double left, double top, double right, double bottom);
  void set_offsets(double left, double top, double right, double bottom);
  // All four edges on the parent's edges (with optional margins).
  void set_full_rect(double margin = 0);
  const double* anchors() const { return anchors_; }
  const double* offsets() const { return offsets_; }
  void set_offset(int side, double value);
  // Moves the widget, keeping its size (adjusts the offsets).
  void set_position(Vec2 position);
  void set_size(Vec2 size);
  // Rectangle in the parent's coordinates, as of the last layout.
  const Rect& rect() const { return rect_; }
  Vec2 position() const { return rect_.position(); }
  Vec2 size() const { return rect_.size(); }
  void set_custom_minimum_size(Vec2 size);
  Vec2 custom_minimum_size() const { return custom_min_; }
  // What the widget needs: the larger of its custom minimum and its content's.
  Vec2 minimum_size() const;
  int h_size_flags() const { return h_flags_; }
  int v_size_flags() const { return v_flags_; }
  void set_h_size_flags(int flags);
  void set_v_size_flags(int flags);
  double stretch_ratio() const { return stretch_ratio_; }
  void set_stretch_ratio(double ratio);
  // The widget's minimum size or layout rules changed: lay the tree out again.
  void queue_layout();

  // --- Look ---
  bool visible() const { return visible_; }
  void set_visible(bool visible);
  void show() { set_visible(true); }
  void hide() { set_visible(false); }
  // Shown and every ancestor shown.
  bool is_visible_in_tree() const;
  // Multiplies this widget and its subtree; alpha is the opacity of the whole.
  const Color& modulate() const { return modulate_; }
  void set_modulate(const Color& c);
  // Multiplies this widget's own drawing only.
  const Color& self_modulate() const { return self_modulate_; }
  void set_self_modulate(const Color& c);
  double opacity() const { return modulate_.a; }
  void set_opacity(double a);
  double scale() const { return scale_; }
  void set_scale(double s);
  // Radians, clockwise on screen, about the pivot.
  double rotation() const { return rotation_; }
  void set_rotation(double radians);
  // The point scale and rotation turn about, in the widget's own pixels.
  Vec2 pivot() const { return pivot_; }
  void set_pivot(Vec2 p);
  // Keeps the pivot at the centre, also when the size changes later.
  void set_pivot_centered(bool centered = true);
  bool clip_contents() const { return clip_contents_; }
  void set_clip_contents(bool clip);
  // Map from this widget's coordinates to its parent's.
  Transform local_transform() const;
  // Map from this widget's coordinates to the canvas.
  Transform canvas_transform() const;
  // This widget's rectangle on the canvas (bounding box when turned).
  Rect canvas_rect() const;

  // --- Input ---
  MouseFilter mouse_filter() const { return mouse_filter_; }
  void set_mouse_filter(MouseFilter f) { mouse_filter_ = f; }
  bool hovered() const { return hovered_; }
  CursorShape cursor_shape() const { return cursor_; }
  void set_cursor_shape(CursorShape shape) { cursor_ = shape; }
  // Pointer input that reached this widget; `local` is in its coordinates.
  Signal<PointerEvent&> pointer_input;

  // --- Frame ---
  // Called every frame while enabled (for widgets that animate by themselves).
  void set_processing(bool enabled);
  bool is_processing() const { return processing_; }
  // Its own drawing changed: paint it again before the next composition.
  void queue_repaint();
  // A tween bound to this widget: it dies with it.
  std::shared_ptr<Tween> create_tween();

  // Sent after the layout gave the widget a new size.
  Signal<> resized;
  // Sent when the widget leaves the tree (removed or destroyed).
  Signal<> tree_exiting;

  // Sets a property from a layout file; false when the key is not a property of this class.
  virtual bool set_property(std::string_view key, const Value& value, PropertyReader& reader);

  // For a hidden widget that a tap will show (a panel's card): its own picture is painted
  // ahead while it is hidden, in frames that have time, and kept, so showing it costs nothing.
  void keep_picture_ready(bool ready) { picture_ready_ = ready; }
  bool keeps_picture_ready() const { return picture_ready_; }

  // Bookkeeping for the painter (owned here so it dies with the widget).
  PaintCache& paint_cache() const;
  bool has_paint_cache() const { return cache_ != nullptr; }
  // Bumped whenever the own drawing must be repainted.
  unsigned paint_version() const { return paint_version_; }

 protected:
  friend class SceneTree;
  friend class Compositor;

  // Runs once, when the widget first enters a live tree (children first).
  virtual void on_ready() {}
  // Pointer input reaching this widget (before the pointer_input signal).
  virtual void on_pointer(PointerEvent& event) {}
  // A key press; the topmost visible widgets hear it first, each after its children.
  virtual void on_key(KeyEvent& event) {}
  virtual void on_hover_changed() {}
  virtual void process(double dt) {}
  // Seconds a processing widget will not change anything for (a timer waiting to fire): the
  // loop may sleep that long. 0 for one that works every frame.
  virtual double quiet_for() const { return 0; }
  // The size this widget's content needs (text, image, children for containers).
  virtual Vec2 content_minimum_size() const { return {}; }
  // Places the children in the widget's rectangle; the default follows their anchors.
  virtual void layout_children();
  // Whether the widget draws anything of its own; those that do get a cached surface.
  virtual bool draws() const { return false; }
  // The widget's own drawing, in its own coordinates.
  virtual void paint(Painter& painter) const {}
  // The drawing is one colour over exactly the widget's rectangle (dims, veils): the
  // compositor fills it directly instead of caching a surface of it.
  virtual bool paints_solid_rect() const { return false; }
  // The drawing covers the whole rectangle with opaque colour: where the widget is shown
  // unfaded and untransformed, the compositor composes nothing beneath it.
  virtual bool paints_opaque() const { return false; }
  // How far the drawing may reach beyond the rectangle (shadows).
  virtual Rect paint_extent() const { return {0, 0, rect_.w, rect_.h}; }
  // Called after the widget got a new size from its parent.
  virtual void on_resized() {}
  // The tree's pixel scale changed, or the widget entered a tree (text sizes follow it).
  virtual void on_pixel_scale_changed() {}

  // Gives a child its rectangle (containers call this from layout_children).
  static void place(Widget& child, const Rect& r);
  // A child's rectangle from its anchors and offsets inside a parent of that size.
  static Rect anchored_rect(const Widget& child, Vec2 parent_size);
  void notify_visual_change();

 private:
  template <typename T>
  T* checked(Widget* w, std::string_view name) const {
    T* typed = dynamic_cast<T*>(w);
    if (!typed) report_missing(name, w != nullptr);
    return typed;
  }
  void report_missing(std::string_view name, bool wrong_type) const;
  Widget* node_at(std::string_view path) const;
  void enter_tree(SceneTree* tree);
  void exit_tree();
  void invalidate_minimum();

  std::string name_;
  std::string layout_path_;
  Widget* parent_ = nullptr;
  SceneTree* tree_ = nullptr;
  std::vector<std::unique_ptr<Widget>> children_;
  std::shared_ptr<int> lifetime_;
  bool queued_free_ = false;
  bool ready_ = false;
  bool processing_ = false;
  bool hovered_ = false;

  double anchors_[4] = {0, 0, 0, 0};
  double offsets_[4] = {0, 0, 0, 0};
  Rect rect_;
  Vec2 custom_min_;
  mutable Vec2 cached_min_;
  mutable bool min_valid_ = false;
  int h_flags_ = SIZE_FILL;
  int v_flags_ = SIZE_FILL;
  double stretch_ratio_ = 1;

  bool visible_ = true;
  Color modulate_;
  Color self_modulate_;
  double scale_ = 1;
  double rotation_ = 0;
  Vec2 pivot_;
  bool pivot_centered_ = false;
  bool clip_contents_ = false;
  bool picture_ready_ = false;
  MouseFilter mouse_filter_ = MouseFilter::stop;
  CursorShape cursor_ = CursorShape::arrow;

  unsigned paint_version_ = 1;
  mutable std::unique_ptr<PaintCache> cache_;
};

}  // namespace cupid
