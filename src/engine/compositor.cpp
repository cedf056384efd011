#include "engine/compositor.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/paint_cache.h"
#include "engine/painter.h"
#include "engine/scene_tree.h"
#include "engine/widget.h"

namespace cupid {

namespace {
// Freed pictures worth handing back to the system at once.
constexpr size_t TRIM_AFTER_BYTES = 1 << 20;
// The least share of the frame a damage rectangle covers for its underlay to be kept.
constexpr double UNDERLAY_SHARE = 0.25;
// Separate damage rectangles kept before they are merged into one.
constexpr size_t MAX_DAMAGE_RECTS = 8;
// A step longer ago than this was not part of the frame being rendered (tests render alone).
constexpr double MAX_STEP_MS = 100;
// The largest cached surface side, in pixels; a larger widget is cached at a lower resolution.
constexpr double MAX_SURFACE_SIDE = 4096;
// Surfaces of at most this many pixels keep their untinted drawing when their tint changes.
constexpr double MAX_RETINT_PIXELS = 512.0 * 512.0;

Rect pixel_aligned(const Rect& r) {
  const double l = std::floor(r.x), t = std::floor(r.y);
  return {l, t, std::ceil(r.right()) - l, std::ceil(r.bottom()) - t};
}

// A map that only scales by the frame scale and moves: drawn pixel-exact, with no blur.
bool is_plain(const Transform& t, double scale) {
  return t.b == 0 && t.c == 0 && std::abs(t.a - scale) < 1e-9 && std::abs(t.d - scale) < 1e-9;
}

bool is_whole(double v) { return std::abs(v - std::round(v)) < 1e-6; }

// The whole pixels inside a rectangle of the frame.
Rect inner_pixels(const Rect& r) {
  const double l = std::ceil(r.x), t = std::ceil(r.y), rr = std::floor(r.right()), b = std::floor(r.bottom());
  if (rr <= l || b <= t) return {};
  return {l, t, rr - l, b - t};
}

bool holds(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() && inner.bottom() <= outer.bottom();
}

double now_ms() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Multiplies the colour channels of a premultiplied surface (alpha stays).
void tint_surface(cairo_surface_t* s, const Color& tint) {
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const uint32_t kr = uint32_t(std::clamp(tint.r, 0.0, 1.0) * 256), kg = uint32_t(std::clamp(tint.g, 0.0, 1.0) * 256),
                 kb = uint32_t(std::clamp(tint.b, 0.0, 1.0) * 256);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x];
      const uint32_t r = (((p >> 16) & 0xff) * kr + 128) >> 8, g = (((p >> 8) & 0xff) * kg + 128) >> 8,
                     b = ((p & 0xff) * kb + 128) >> 8;
      row[x] = (p & 0xff000000u) | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_mark_dirty(s);
}

cairo_surface_t* copy_of(cairo_surface_t* s) {
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  const int from = cairo_image_surface_get_stride(s), to = cairo_image_surface_get_stride(copy);
  const unsigned char* src = cairo_image_surface_get_data(s);
  unsigned char* dst = cairo_image_surface_get_data(copy);
  for (int y = 0; y < h; ++y) std::copy_n(src + y * from, size_t(w) * 4, dst + y * to);
  cairo_surface_mark_dirty(copy);
  return copy;
}
}  // namespace

// What a widget inherits from its ancestors during a walk.
struct Compositor::Walk {
  Transform transform;
  double alpha = 1;
  Color tint;
  Rect clip;
  bool shown = true;
  // The whole frame pixels the ancestors' clips leave fully open.
  Rect open_pixels;
};

// One damage rectangle being composed: the widget it starts from (with its ancestors, root
// first) and how: an opaque base drawn as it is, or the first widget over a kept underlay;
// whether that widget has been reached in the walk; and where to keep an underlay.
struct Compositor::Pass {
  Rect area;
  std::vector<const Widget*> base_chain;
  bool base_replaces = true;
  bool started = true;
  const Widget* keep_before = nullptr;
};

Compositor::Compositor() = default;

Compositor::~Compositor() {
  if (frame_) cairo_surface_destroy(frame_);
  if (faded_pixel_) cairo_surface_destroy(faded_pixel_);
  drop_underlay();
}

void Compositor::drop_underlay() {
  if (underlay_.valid && !underlay_.used) unused_boundary_ = underlay_.boundary;
  if (underlay_.pixels) {
    freed_bytes_ += size_t(cairo_image_surface_get_stride(underlay_.pixels)) * size_t(height_);
    cairo_surface_destroy(underlay_.pixels);
  }
  underlay_ = {};
}

void Compositor::hand_back_memory() {
#ifdef __GLIBC__
  // The allocator keeps freed pictures for itself: what was given up goes back to the system,
  // or the program would not shrink.
  if (freed_bytes_ >= TRIM_AFTER_BYTES) malloc_trim(0);
#endif
  freed_bytes_ = 0;
}

void Compositor::set_frame(int width, int height, double scale, Vec2 offset) {
  if (width == width_ && height == height_ && scale == scale_ && offset == offset_ && frame_) return;
  // A new scale for a frame already shown (the window resized): drawings made at the old one
  // are shown scaled until they are painted again, a share a frame.
  if (frame_ && scale != scale_) rescaling_ = true;
  if (frame_) cairo_surface_destroy(frame_);
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  scale_ = scale;
  offset_ = offset;
  frame_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
  full_damage_ = true;
  fresh_frame_ = true;
  drop_underlay();
}

void Compositor::invalidate_all() {
  full_damage_ = true;
  ++generation_;
}

void Compositor::add_damage(const Rect& r) { merge_damage(damage_, r); }

void Compositor::merge_damage(std::vector<Rect>& into, const Rect& r) const {
  const Rect frame_rect{0, 0, double(width_), double(height_)};
  Rect d = pixel_aligned(r).intersected(frame_rect);
  if (d.empty()) return;
  // Grown over every rectangle it meets, so the rectangles stay apart and no pixel is
  // composed twice.
  for (size_t i = 0; i < into.size();) {
    if (into[i].intersects(d)) {
      d = d.united(into[i]);
      into.erase(into.begin() + long(i));
      i = 0;
    } else {
      ++i;
    }
  }
  if (into.size() < MAX_DAMAGE_RECTS) {
    into.push_back(d);
    return;
  }
  for (const Rect& e : into) d = d.united(e);
  into.assign(1, d);
}

double Compositor::raster_scale_for(const Rect& extent, double wanted) const {
  const double longest = std::max(extent.w, extent.h);
  return longest * wanted > MAX_SURFACE_SIDE ? MAX_SURFACE_SIDE / longest : wanted;
}

double Compositor::wanted_raster_scale(const Transform& t) const {
  // A widget shown enlarged (a stamp landing at 2.4 times its size) is painted at that size
  // so it stays sharp; in steps of a quarter, so a scale animation repaints only a few times.
  const double enlarged = std::sqrt(std::abs(t.a * t.d - t.b * t.c)) / scale_;
  return enlarged > 1.001 ? scale_ * std::ceil(enlarged * 4) / 4 : scale_;
}

bool Compositor::fills_directly(const Widget& w, const Transform& to_frame, double wanted) const {
  // Only where the cached picture would have no soft edge, so the frame stays the same.
  const double pw = w.size().x * scale_, ph = w.size().y * scale_;
  return w.paints_solid_rect() && wanted == scale_ && is_plain(to_frame, scale_) && pw >= 1 && ph >= 1 &&
         is_whole(pw) && is_whole(ph);
}

bool Compositor::retint(PaintCache& cache, const Color& tint) {
  if (!cache.surface || cache.solid) return false;
  const double pixels = double(cairo_image_surface_get_width(cache.surface)) * cairo_image_surface_get_height(cache.surface);
  if (pixels > MAX_RETINT_PIXELS) return false;
  if (!cache.untinted) {
    // Only an untinted drawing can be tinted anew.
    if (!cache.tint.is_white()) return false;
    cache.untinted = cache.surface;
  } else {
    cairo_surface_destroy(cache.surface);
  }
  if (tint.is_white()) {
    cache.surface = cairo_surface_reference(cache.untinted);
  } else {
    cache.surface = copy_of(cache.untinted);
    tint_surface(cache.surface, tint);
  }
  cache.tint = tint;
  return true;
}

void Compositor::repaint(Widget& w, const Color& tint, double wanted, bool solid) {
  PaintCache& cache = w.paint_cache();
  const Rect extent = pixel_aligned(Rect{0, 0, w.size().x, w.size().y}.united(w.paint_extent()));
  if (cache.surface) {
    cairo_surface_destroy(cache.surface);
    cache.surface = nullptr;
  }
  if (cache.untinted) {
    cairo_surface_destroy(cache.untinted);
    cache.untinted = nullptr;
  }
  cache.extent = extent;
  cache.painted_version = w.paint_version() + generation_;
  cache.raster_scale = wanted;
  cache.tint = tint;
  cache.painted_size = w.size();
  cache.solid = solid;
  // Sizes from a layout file can be anything; nothing absurd reaches Cairo.
  if (!std::isfinite(extent.x) || !std::isfinite(extent.y) || !std::isfinite(extent.w) || !std::isfinite(extent.h))
    return;
  const double rs = raster_scale_for(extent, wanted);
  // A solid rectangle keeps one pixel painted the same way, instead of megabytes of it.
  const int pw = solid ? 1 : int(std::ceil(extent.w * rs)), ph = solid ? 1 : int(std::ceil(extent.h * rs));
  if (pw <= 0 || ph <= 0) return;
  cache.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
  cache.surface_scale = rs;
  cairo_t* cr = cairo_create(cache.surface);
  cairo_scale(cr, rs, rs);
  cairo_translate(cr, -extent.x, -extent.y);
  Painter painter(cr);
  w.paint(painter);
  cairo_destroy(cr);
  if (!tint.is_white()) tint_surface(cache.surface, tint);
  ++last_paints_;
}

void Compositor::update(Widget& w, const Walk& parent) {
  PaintCache* cache = w.draws() || w.has_paint_cache() ? &w.paint_cache() : nullptr;
  const bool shown = parent.shown && w.visible() && !w.is_queued_for_deletion();
  Walk here{parent.transform * w.local_transform(), parent.alpha * w.modulate().a,
            parent.tint * Color{w.modulate().r, w.modulate().g, w.modulate().b, 1}, parent.clip, shown,
            parent.open_pixels};
  const long order = scan_.order++;
  if (&w == underlay_.boundary) {
    scan_.boundary_order = order;
    scan_.boundary_prefix = scan_.prefix;
  }
  if (cache) {
    Rect bounds;
    const double alpha = here.alpha * w.self_modulate().a;
    const Color tint = here.tint * Color{w.self_modulate().r, w.self_modulate().g, w.self_modulate().b, 1};
    bool repainted = false;
    const bool kept_ready = !shown && parent.shown && !w.is_queued_for_deletion() && w.keeps_picture_ready();
    if ((shown || kept_ready) && w.draws()) {
      const double wanted = wanted_raster_scale(here.transform);
      const bool solid = fills_directly(w, here.transform, wanted);
      const bool same_drawing = cache->painted_version == w.paint_version() + generation_ &&
                                cache->painted_size == w.size() && cache->solid == solid;
      const bool stale = !same_drawing || cache->raster_scale != wanted;
      // Out of date only for the frame's new scale: the drawing kept still shows the right
      // thing, a little soft, until it is painted again.
      const bool rescaled = rescaling_ && same_drawing && cache->surface && !solid && cache->tint == tint;
      if (stale || !(cache->tint == tint)) {
        if (!shown || alpha <= 0 || holding_ || rescaled) {
          // Not in this frame's picture: painted after the walk, while time allows.
          ahead_.push_back({&w, tint, wanted, solid});
        } else {
          // A new tint alone is laid on the drawing kept, where it can be.
          if (stale || !retint(*cache, tint)) repaint(w, tint, wanted, solid);
          repainted = true;
        }
      }
      Transform t = here.transform;
      if (is_plain(t, scale_)) t.e = std::round(t.e), t.f = std::round(t.f);
      bounds = t.map_bounds(cache->extent).intersected(parent.clip);
      if (alpha <= 0 || !shown) bounds = {};
    }
    if (repainted || shown != cache->shown || !(here.transform == cache->transform) || alpha != cache->alpha ||
        !(bounds == cache->bounds)) {
      add_damage(cache->bounds);
      add_damage(bounds);
      if (scan_.first_change < 0) scan_.first_change = order;
      if (shown && !scan_.first_changed) {
        scan_.first_changed = &w;
        scan_.first_changed_prefix = scan_.prefix;
        scan_.first_changed_fades = !repainted && cache->shown && here.transform == cache->transform &&
                                    bounds == cache->bounds;
      }
    }
    // What lies before a widget: the pictures shown before it, in order.
    if (shown && w.draws()) scan_.prefix = (scan_.prefix ^ reinterpret_cast<uintptr_t>(&w)) * 1099511628211ULL;
    cache->shown = shown;
    cache->transform = here.transform;
    cache->alpha = alpha;
    cache->bounds = bounds;
    if (shown && alpha == 1 && cache->surface && w.paints_opaque()) {
      const Rect covered = opaque_pixels(w, *cache, here.transform).intersected(parent.open_pixels);
      if (!covered.empty()) occluders_.push_back({&w, covered, order});
    }
    cache->hidden_for = shown || kept_ready ? 0 : cache->hidden_for + 1;
    if (cache->hidden_for > KEEP_HIDDEN_FOR && cache->surface) {
      // A panel hidden for a while keeps no picture: painted again when it comes back.
      const int stride = cairo_image_surface_get_stride(cache->surface);
      freed_bytes_ += size_t(stride) * size_t(cairo_image_surface_get_height(cache->surface));
      cairo_surface_destroy(cache->surface);
      cache->surface = nullptr;
      if (cache->untinted) cairo_surface_destroy(std::exchange(cache->untinted, nullptr));
      cache->painted_version = 0;
    }
  }
  if (!shown) {
    // Hidden: whatever the subtree showed is gone from the frame.
    for (const auto& c : w.children()) update(*c, here);
    return;
  }
  if (w.clip_contents()) {
    const Rect clip_rect = here.transform.map_bounds({0, 0, w.size().x, w.size().y});
    here.clip = clip_rect.intersected(parent.clip);
    // A turned or skewed clip leaves no pixel surely open.
    const Transform& t = here.transform;
    here.open_pixels = t.b == 0 && t.c == 0 ? inner_pixels(clip_rect).intersected(parent.open_pixels) : Rect{};
  }
  for (const auto& c : w.children()) update(*c, here);
}

void Compositor::compose_solid(cairo_t* cr, const PaintCache& cache, const Rect& pixels) {
  // The cached pixel repeated over the rectangle: the same colour, blended the same way.
  cairo_surface_t* colour = cache.surface;
  if (cache.alpha < 1) {
    // Faded, the pixel is faded first, on its own, exactly as the wide fill would fade it
    // (onto nothing, a pixel over nothing is itself): the fill is then a plain solid one,
    // several times quicker than a masked one, and lays down the same pixels.
    if (!faded_pixel_) faded_pixel_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* one = cairo_create(faded_pixel_);
    cairo_set_operator(one, CAIRO_OPERATOR_CLEAR);
    cairo_paint(one);
    cairo_set_operator(one, CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(one, cache.surface, 0, 0);
    cairo_paint_with_alpha(one, cache.alpha);
    cairo_destroy(one);
    cairo_surface_flush(faded_pixel_);
    colour = faded_pixel_;
  }
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_rectangle(cr, pixels.x, pixels.y, pixels.w, pixels.h);
  cairo_clip(cr);
  cairo_set_source_surface(cr, colour, pixels.x, pixels.y);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
}

Rect Compositor::opaque_pixels(const Widget& w, const PaintCache& cache, const Transform& to_frame) const {
  // Only what is drawn pixel for pixel, as compose() draws it.
  if (!is_plain(to_frame, scale_) || cache.surface_scale != scale_) return {};
  const double x = std::round(to_frame.e), y = std::round(to_frame.f);
  if (cache.solid) return {x, y, std::round(w.size().x * scale_), std::round(w.size().y * scale_)};
  // A surface off the pixel grid is sampled at the nearest pixel, which may lie half a pixel
  // further out: its edge pixels are left to blending.
  const bool on_grid = is_whole(x + cache.extent.x * scale_) && is_whole(y + cache.extent.y * scale_);
  const double margin = on_grid ? 0 : 1;
  return inner_pixels(Rect{x, y, w.size().x * scale_, w.size().y * scale_}.grown(-margin, -margin, -margin, -margin));
}

void Compositor::draw_cache(cairo_t* cr, const Widget& w, const PaintCache& cache, const Transform& t) {
  ++last_draws_;
  Transform m = t;
  const bool plain = is_plain(m, scale_) && cache.surface_scale == scale_;
  if (plain) m.e = std::round(m.e), m.f = std::round(m.f);
  if (cache.solid && plain) {
    compose_solid(cr, cache, {m.e, m.f, std::round(w.size().x * scale_), std::round(w.size().y * scale_)});
    return;
  }
  cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.e, m.f};
  cairo_set_matrix(cr, &cm);
  cairo_translate(cr, cache.extent.x, cache.extent.y);
  cairo_scale(cr, 1 / cache.surface_scale, 1 / cache.surface_scale);
  cairo_set_source_surface(cr, cache.surface, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), plain ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  cairo_paint_with_alpha(cr, cache.alpha);
}

void Compositor::compose(cairo_t* cr, Widget& w, const Walk& parent, Pass& pass, size_t depth) {
  if (!w.visible() || w.is_queued_for_deletion()) return;
  if (!pass.started) {
    // Everything before the opaque base is hidden by it: only the way down to it is walked.
    if (depth >= pass.base_chain.size() || pass.base_chain[depth] != &w) return;
  }
  const Transform t = parent.transform * w.local_transform();
  if (w.draws()) {
    PaintCache& cache = w.paint_cache();
    if (!pass.started && depth + 1 == pass.base_chain.size()) {
      pass.started = true;
      if (pass.base_replaces) {
        // The base replaces what the frame held: no clearing, no blending.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        draw_cache(cr, w, cache, t);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
      } else if (cache.surface && cache.alpha > 0 && pass.area.intersects(cache.bounds)) {
        // Over the underlay, which holds everything before it.
        draw_cache(cr, w, cache, t);
      }
    } else if (pass.started) {
      if (&w == pass.keep_before) keep_underlay(pass.area, w);
      if (cache.surface && cache.alpha > 0 && pass.area.intersects(cache.bounds)) draw_cache(cr, w, cache, t);
    }
  } else if (!pass.started && depth + 1 == pass.base_chain.size()) {
    pass.started = true;
  }
  if (w.children().empty()) return;
  if (w.clip_contents()) {
    cairo_save(cr);
    cairo_matrix_t cm{t.a, t.b, t.c, t.d, t.e, t.f};
    cairo_set_matrix(cr, &cm);
    cairo_rectangle(cr, 0, 0, w.size().x, w.size().y);
    cairo_clip(cr);
  }
  const Walk here{t, 1, {}, {}, true, {}};
  for (const auto& c : w.children()) compose(cr, *c, here, pass, depth + 1);
  if (w.clip_contents()) cairo_restore(cr);
}

void Compositor::compose_area(cairo_t* cr, Widget& root, const Transform& top, const Rect& area) {
  Pass pass;
  pass.area = area;
  const Widget* base = nullptr;
  long base_order = -1;
  if (occlusion_) {
    for (auto it = occluders_.rbegin(); it != occluders_.rend() && !base; ++it) {
      if (holds(it->pixels, area)) base = it->widget, base_order = it->order;
    }
  }
  // The underlay, when it holds this area and more than the base would hide.
  const bool from_underlay = occlusion_ && underlay_usable_ && holds(underlay_.area, area) && scan_.boundary_order > base_order;
  const Widget* start = from_underlay ? underlay_.boundary : base;
  for (const Widget* w = start; w; w = w->parent()) pass.base_chain.insert(pass.base_chain.begin(), w);
  pass.base_replaces = !from_underlay;
  pass.started = start == nullptr;
  // An overlay fading over a still screen, a second frame alike (the same widget changing
  // first, over the same area): what lies under it is kept. Not again for a widget whose
  // underlay went unused.
  const Widget* changed = scan_.first_changed;
  if (occlusion_ && !from_underlay && !underlay_kept_ && changed && scan_.first_changed_fades &&
      changed == last_first_changed_ &&
      changed != base && changed != unused_boundary_ && area.w * area.h >= UNDERLAY_SHARE * width_ * height_ &&
      std::find(last_damage_.begin(), last_damage_.end(), area) != last_damage_.end()) {
    pass.keep_before = changed;
  }
  cairo_save(cr);
  cairo_rectangle(cr, area.x, area.y, area.w, area.h);
  cairo_clip(cr);
  if (from_underlay) {
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, underlay_.pixels, 0, 0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    last_used_underlay_ = true;
    underlay_.used = true;
  } else if (!base) {
    // Bars and the canvas start black; screens draw their own backdrop.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }
  compose(cr, root, Walk{top, 1, {}, {}, true, {}}, pass, 0);
  cairo_restore(cr);
}

bool Compositor::paint_ahead(double started_ms) {
  const double budget = damage_.empty() || holding_ || rescaling_ ? ahead_ms_idle_ : ahead_ms_busy_;
  size_t done = 0;
  for (; done < ahead_.size(); ++done) {
    if (done > 0 && now_ms() - started_ms >= budget) break;
    const Ahead& a = ahead_[done];
    repaint(*a.widget, a.tint, a.wanted_scale, a.solid);
    // Shown while the picture is held: its area is composed when the hold ends.
    add_damage(a.widget->paint_cache().bounds);
  }
  const bool left = done < ahead_.size();
  ahead_.clear();
  return left;
}

void Compositor::keep_underlay(const Rect& area, const Widget& boundary) {
  if (!underlay_.pixels) underlay_.pixels = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
  cairo_t* keep = cairo_create(underlay_.pixels);
  cairo_rectangle(keep, area.x, area.y, area.w, area.h);
  cairo_clip(keep);
  cairo_set_operator(keep, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(keep, frame_, 0, 0);
  cairo_paint(keep);
  cairo_destroy(keep);
  underlay_.boundary = &boundary;
  underlay_.prefix = scan_.first_changed_prefix;
  underlay_.area = area;
  underlay_.valid = true;
  underlay_kept_ = true;
}

const std::vector<Rect>& Compositor::render(SceneTree& tree) {
  // The frame began with the tree's step when that came just before (the app's frame).
  const double now = now_ms();
  const double started = now - tree.step_started_ms() < MAX_STEP_MS ? tree.step_started_ms() : now;
  last_paints_ = 0;
  last_composes_ = 0;
  last_draws_ = 0;
  last_used_underlay_ = false;
  damage_.clear();
  if (!frame_) set_frame(int(tree.canvas_size().x), int(tree.canvas_size().y), 1, {});
  // While the picture is held the frame keeps what it shows (a new frame surface has nothing
  // to keep); what changes meanwhile is composed at once when the hold ends.
  holding_ = tree.picture_held() && !fresh_frame_;
  if (!holding_) damage_.swap(held_damage_);
  if (!tree.needs_composition() && !full_damage_ && damage_.empty()) {
    tree.note_render(false);
    // At rest: nothing fades, so nothing is kept under a fading overlay.
    if (underlay_.pixels) {
      drop_underlay();
      hand_back_memory();
    }
    return damage_;
  }
  tree.clear_visual_dirty();
  const std::vector<Rect> vacated = tree.take_vacated();
  for (const Rect& r : vacated) add_damage(r);
  const Rect frame_rect{0, 0, double(width_), double(height_)};
  occluders_.clear();
  const Transform to_frame = Transform::translation(offset_.x, offset_.y) * Transform::scaling(scale_);
  Walk top{to_frame, 1, {}, frame_rect, true, frame_rect};
  scan_ = {};
  update(tree.root(), top);
  // The underlay still holds what lies before its widget if the same pictures lie there, in
  // the same order, none of them changed, and nothing left the tree. Pictures painted ahead
  // change after this walk, so a held picture or any painting ahead drops it too.
  underlay_usable_ = underlay_.valid && !holding_ && ahead_.empty() && !full_damage_ && vacated.empty() &&
                     scan_.boundary_order >= 0 && scan_.boundary_prefix == underlay_.prefix &&
                     (scan_.first_change < 0 || scan_.first_change >= scan_.boundary_order);
  if (!underlay_usable_) drop_underlay();
  underlay_kept_ = false;
  hand_back_memory();
  if (full_damage_ && !holding_) {
    damage_.assign(1, frame_rect);
    full_damage_ = false;
  }
  const bool left = paint_ahead(started);
  if (!left) rescaling_ = false;
  // What is left waits for the next frame, which must come even if nothing else changes.
  if (left) tree.mark_visual_dirty();
  tree.note_render(left);
  total_paints_ += last_paints_;
  if (holding_) {
    for (const Rect& d : damage_) merge_damage(held_damage_, d);
    damage_.clear();
  }
  if (damage_.empty()) return damage_;
  fresh_frame_ = false;

  cairo_t* cr = cairo_create(frame_);
  // Each rectangle on its own, so what covers it is decided for it alone.
  for (const Rect& d : damage_) compose_area(cr, tree.root(), top.transform, d);
  cairo_destroy(cr);
  last_first_changed_ = scan_.first_changed;
  if (last_first_changed_ != unused_boundary_) unused_boundary_ = nullptr;
  last_damage_ = damage_;
  cairo_surface_flush(frame_);
  ++last_composes_;
  ++total_composes_;
  return damage_;
}

bool Compositor::write_png(const std::string& path) const {
  return frame_ && cairo_surface_write_to_png(frame_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace cupid
