#pragma once
// Turns the widget tree into a frame: repaints the caches of widgets that changed, then
// composes the cached surfaces with their accumulated transform and opacity, only inside the
// regions that changed, each from the topmost opaque layer that covers it. A frame at rest
// costs one flag test. Widgets shown at no opacity (about to fade in), and every widget while
// the tree holds the picture (a screen or overlay changing), are painted ahead within a time
// budget per frame, so the frame that shows them only composes; so are hidden widgets that
// keep their picture ready (Widget::keep_picture_ready), and, after the frame's scale changed
// (a resize), drawings that are out of date for the scale alone, shown scaled meanwhile.
#include <cairo.h>

#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"

namespace cupid {

struct PaintCache;
class SceneTree;
class Widget;

class Compositor {
 public:
  // Compositions a hidden widget keeps its picture for (about a second of animation), so what
  // blinks off and on is not painted again each time; then the picture is freed, unless the
  // widget keeps it ready.
  static constexpr int KEEP_HIDDEN_FOR = 60;

  Compositor();
  ~Compositor();
  Compositor(const Compositor&) = delete;
  Compositor& operator=(const Compositor&) = delete;

  // The frame in pixels, and how the canvas maps onto it (uniform scale, then offset).
  void set_frame(int width, int height, double scale, Vec2 offset);
  int width() const { return width_; }
  int height() const { return height_; }
  double scale() const { return scale_; }

  // Brings the frame up to date; the rectangles of the frame that changed (none at rest).
  const std::vector<Rect>& render(SceneTree& tree);
  // The frame, premultiplied ARGB32.
  cairo_surface_t* frame() const { return frame_; }
  bool write_png(const std::string& path) const;

  // Work done by the last render() and in total: widget repaints and compositions, and the
  // cached pictures drawn into the frame.
  int last_paints() const { return last_paints_; }
  int last_composes() const { return last_composes_; }
  int last_draws() const { return last_draws_; }
  // Whether the last render started from a kept underlay, and whether it kept one.
  bool last_used_underlay() const { return last_used_underlay_; }
  bool last_kept_underlay() const { return underlay_kept_; }
  long total_paints() const { return total_paints_; }
  long total_composes() const { return total_composes_; }
  // How long a frame (from the tree's step on) may run before it stops painting ahead what it
  // does not show (transparent widgets, or all while the picture is held): longer when it
  // composes nothing, little beside a composition. At least one is painted a frame, so the
  // work always ends.
  static constexpr double AHEAD_MS_IDLE = 8;
  static constexpr double AHEAD_MS_BUSY = 2;
  // Tests pin it: with 0 and 0, one widget a frame.
  void set_ahead_budget(double idle_ms, double busy_ms) {
    ahead_ms_idle_ = idle_ms;
    ahead_ms_busy_ = busy_ms;
  }
  // Forces a full repaint and composition on the next render (tests and benchmarks).
  void invalidate_all();
  // Forces a composition of the whole frame from the caches as they are (window exposed).
  void invalidate_frame() { full_damage_ = true; }
  // Whether what opaque layers hide is left out of the composition, and what lies under an
  // overlay fading over a still screen is kept between frames (on unless a test or a
  // benchmark compares).
  void set_occlusion(bool on) { occlusion_ = on; }

 private:
  struct Walk;
  struct Pass;
  // A widget that covers these frame pixels opaquely, and its place in the painting order.
  struct Occluder {
    const Widget* widget;
    Rect pixels;
    long order;
  };
  // The frame as composed from everything painted before one widget, kept while that widget
  // changes on every frame (an overlay fading in or out) and nothing before it does.
  struct Underlay {
    cairo_surface_t* pixels = nullptr;
    const Widget* boundary = nullptr;
    // Which widgets lie before it, in order.
    unsigned long long prefix = 0;
    Rect area;
    bool valid = false;
    bool used = false;
  };
  // Where the walk of update() is: widgets passed, and what it found of the underlay's parts.
  struct Scan {
    long order = 0;
    unsigned long long prefix = 1469598103934665603ULL;
    long first_change = -1;
    const Widget* first_changed = nullptr;
    unsigned long long first_changed_prefix = 0;
    // Whether that widget only faded (a slide or a new drawing does not leave what lies
    // beneath it still for long).
    bool first_changed_fades = false;
    long boundary_order = -1;
    unsigned long long boundary_prefix = 0;
  };
  // A widget out of date that this frame does not show (transparent, or the picture is held),
  // painted after the walk while time allows.
  struct Ahead {
    Widget* widget;
    Color tint;
    double wanted_scale;
    bool solid;
  };
  void update(Widget& w, const Walk& parent);
  // Paints what waits in ahead_ within the frame's budget; whether some is left for later.
  bool paint_ahead(double started_ms);
  // The frame pixels a widget's composed picture covers opaquely (none for most).
  Rect opaque_pixels(const Widget& w, const PaintCache& cache, const Transform& to_frame) const;
  // One damage rectangle, from the topmost opaque layer that covers it (or black) up.
  void compose_area(cairo_t* cr, Widget& root, const Transform& top, const Rect& area);
  // Keeps a copy of the frame's area, as composed so far, as the underlay of `boundary`.
  void keep_underlay(const Rect& area, const Widget& boundary);
  void drop_underlay();
  // Returns what the freed pictures held to the system, when it is worth it.
  void hand_back_memory();
  void compose(cairo_t* cr, Widget& w, const Walk& parent, Pass& pass, size_t depth);
  void draw_cache(cairo_t* cr, const Widget& w, const PaintCache& cache, const Transform& to_frame);
  void repaint(Widget& w, const Color& tint, double wanted_scale, bool solid);
  // Lays a new tint on a small cached drawing without painting it again; false where the
  // widget must be painted instead.
  static bool retint(PaintCache& cache, const Color& tint);
  // Whether a widget's solid rectangle lands on whole frame pixels, so it is filled directly.
  bool fills_directly(const Widget& w, const Transform& to_frame, double wanted_scale) const;
  void compose_solid(cairo_t* cr, const PaintCache& cache, const Rect& pixels);
  // The scale a widget's surface is painted at: the frame's, more when it is shown enlarged,
  // less when it would be too large to cache.
  double wanted_raster_scale(const Transform& to_frame) const;
  double raster_scale_for(const Rect& extent, double wanted) const;
  void add_damage(const Rect& r);
  void merge_damage(std::vector<Rect>& into, const Rect& r) const;

  cairo_surface_t* frame_ = nullptr;
  // One pixel of a faded solid colour, reused for every faded solid rectangle.
  cairo_surface_t* faded_pixel_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  double scale_ = 1;
  Vec2 offset_;
  bool full_damage_ = true;
  unsigned generation_ = 0;
  std::vector<Rect> damage_;
  // In painting order, as the last update found them.
  std::vector<Occluder> occluders_;
  bool occlusion_ = true;
  Scan scan_;
  Underlay underlay_;
  // Whether this frame composes from the underlay, and the widget that changed first in the
  // last frame (two frames alike start one).
  bool underlay_usable_ = false;
  const Widget* last_first_changed_ = nullptr;
  bool underlay_kept_ = false;
  // A widget whose underlay was dropped unused, and the last frame's damage.
  const Widget* unused_boundary_ = nullptr;
  std::vector<Rect> last_damage_;
  // Bytes of pictures freed since memory was last handed back.
  size_t freed_bytes_ = 0;
  std::vector<Ahead> ahead_;
  // While the tree holds the picture: what changed, composed when the hold ends.
  std::vector<Rect> held_damage_;
  bool holding_ = false;
  // The frame surface was made anew and has not been composed yet.
  bool fresh_frame_ = true;
  // The frame's scale changed and some drawings are still shown at the old one.
  bool rescaling_ = false;
  double ahead_ms_idle_ = AHEAD_MS_IDLE;
  double ahead_ms_busy_ = AHEAD_MS_BUSY;
  int last_paints_ = 0;
  int last_composes_ = 0;
  int last_draws_ = 0;
  bool last_used_underlay_ = false;
  long total_paints_ = 0;
  long total_composes_ = 0;
};

}  // namespace cupid
