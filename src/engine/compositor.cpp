#include "engine/compositor.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/paint_cache.h"
#include "engine/painter.h"
#include "engine/scene_tree.h"
#include "engine/widget.h"

namespace cupid {

namespace {
// Separate damage rectangles kept before they are merged into one.
constexpr size_t MAX_DAMAGE_RECTS = 8;
// A step longer ago than this was not part of the frame being rendered (tests render alone).
constexpr double MAX_STEP_MS = 100;
// The largest cached surface side, in pixels; a larger widget is cached at a lower resolution.
constexpr double MAX_SURFACE_SIDE = 4096;

Rect pixel_aligned(const Rect& r) {
  const double l = std::floor(r.x), t = std::floor(r.y);
  return {l, t, std::ceil(r.right()) - l, std::ceil(r.bottom()) - t};
}

// A map that only scales by the frame scale and moves: drawn pixel-exact, with no blur.
bool is_plain(const Transform& t, double scale) {
  return t.b == 0 && t.c == 0 && std::abs(t.a - scale) < 1e-9 && std::abs(t.d - scale) < 1e-9;
}

bool is_whole(double v) { return std::abs(v - std::round(v)) < 1e-6; }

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
}  // namespace

// What a widget inherits from its ancestors during a walk.
struct Compositor::Walk {
  Transform transform;
  double alpha = 1;
  Color tint;
  Rect clip;
  bool shown = true;
};

Compositor::Compositor() = default;

Compositor::~Compositor() {
  if (frame_) cairo_surface_destroy(frame_);
}

void Compositor::set_frame(int width, int height, double scale, Vec2 offset) {
  if (width == width_ && height == height_ && scale == scale_ && offset == offset_ && frame_) return;
  if (frame_) cairo_surface_destroy(frame_);
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  scale_ = scale;
  offset_ = offset;
  frame_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
  full_damage_ = true;
  fresh_frame_ = true;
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
  for (Rect& existing : into) {
    if (existing.intersects(d)) {
      existing = existing.united(d);
      return;
    }
  }
  if (into.size() < MAX_DAMAGE_RECTS) {
    into.push_back(d);
    return;
  }
  for (size_t i = 1; i < into.size(); ++i) into[0] = into[0].united(into[i]);
  into.resize(1);
  into[0] = into[0].united(d);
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

void Compositor::repaint(Widget& w, const Color& tint, double wanted, bool solid) {
  PaintCache& cache = w.paint_cache();
  const Rect extent = pixel_aligned(Rect{0, 0, w.size().x, w.size().y}.united(w.paint_extent()));
  if (cache.surface) {
    cairo_surface_destroy(cache.surface);
    cache.surface = nullptr;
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
            parent.tint * Color{w.modulate().r, w.modulate().g, w.modulate().b, 1}, parent.clip, shown};
  if (cache) {
    Rect bounds;
    const double alpha = here.alpha * w.self_modulate().a;
    const Color tint = here.tint * Color{w.self_modulate().r, w.self_modulate().g, w.self_modulate().b, 1};
    bool repainted = false;
    if (shown && w.draws()) {
      const double wanted = wanted_raster_scale(here.transform);
      const bool solid = fills_directly(w, here.transform, wanted);
      if (cache->painted_version != w.paint_version() + generation_ || cache->raster_scale != wanted ||
          !(cache->tint == tint) || !(cache->painted_size == w.size()) || cache->solid != solid) {
        if (alpha <= 0 || holding_) {
          // Not in this frame's picture: painted after the walk, while time allows.
          ahead_.push_back({&w, tint, wanted, solid});
        } else {
          repaint(w, tint, wanted, solid);
          repainted = true;
        }
      }
      Transform t = here.transform;
      if (is_plain(t, scale_)) t.e = std::round(t.e), t.f = std::round(t.f);
      bounds = t.map_bounds(cache->extent).intersected(parent.clip);
      if (alpha <= 0) bounds = {};
    }
    if (repainted || shown != cache->shown || !(here.transform == cache->transform) || alpha != cache->alpha ||
        !(bounds == cache->bounds)) {
      add_damage(cache->bounds);
      add_damage(bounds);
    }
    cache->shown = shown;
    cache->transform = here.transform;
    cache->alpha = alpha;
    cache->bounds = bounds;
  }
  if (!shown) {
    // Hidden: whatever the subtree showed is gone from the frame.
    for (const auto& c : w.children()) update(*c, here);
    return;
  }
  if (w.clip_contents()) {
    here.clip = here.transform.map_bounds({0, 0, w.size().x, w.size().y}).intersected(parent.clip);
  }
  for (const auto& c : w.children()) update(*c, here);
}

void Compositor::compose_solid(cairo_t* cr, const PaintCache& cache, const Rect& pixels) {
  // The cached pixel repeated over the rectangle: the same colour, blended the same way.
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_rectangle(cr, pixels.x, pixels.y, pixels.w, pixels.h);
  cairo_clip(cr);
  cairo_set_source_surface(cr, cache.surface, pixels.x, pixels.y);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint_with_alpha(cr, cache.alpha);
  cairo_restore(cr);
}

void Compositor::compose(cairo_t* cr, Widget& w, const Walk& parent) {
  if (!w.visible() || w.is_queued_for_deletion()) return;
  const Transform t = parent.transform * w.local_transform();
  if (w.draws()) {
    PaintCache& cache = w.paint_cache();
    if (cache.surface && cache.alpha > 0) {
      bool touched = false;
      for (const Rect& d : damage_) touched = touched || d.intersects(cache.bounds);
      if (touched) {
        Transform m = t;
        const bool plain = is_plain(m, scale_) && cache.surface_scale == scale_;
        if (plain) m.e = std::round(m.e), m.f = std::round(m.f);
        if (cache.solid && plain) {
          compose_solid(cr, cache, {m.e, m.f, std::round(w.size().x * scale_), std::round(w.size().y * scale_)});
        } else {
          cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.e, m.f};
          cairo_set_matrix(cr, &cm);
          cairo_translate(cr, cache.extent.x, cache.extent.y);
          cairo_scale(cr, 1 / cache.surface_scale, 1 / cache.surface_scale);
          cairo_set_source_surface(cr, cache.surface, 0, 0);
          cairo_pattern_set_filter(cairo_get_source(cr), plain ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
          cairo_paint_with_alpha(cr, cache.alpha);
        }
      }
    }
  }
  if (w.children().empty()) return;
  if (w.clip_contents()) {
    cairo_save(cr);
    cairo_matrix_t cm{t.a, t.b, t.c, t.d, t.e, t.f};
    cairo_set_matrix(cr, &cm);
    cairo_rectangle(cr, 0, 0, w.size().x, w.size().y);
    cairo_clip(cr);
  }
  const Walk here{t, 1, {}, {}, true};
  for (const auto& c : w.children()) compose(cr, *c, here);
  if (w.clip_contents()) cairo_restore(cr);
}

bool Compositor::paint_ahead(double started_ms) {
  const double budget = damage_.empty() || holding_ ? ahead_ms_idle_ : ahead_ms_busy_;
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

const std::vector<Rect>& Compositor::render(SceneTree& tree) {
  // The frame began with the tree's step when that came just before (the app's frame).
  const double now = now_ms();
  const double started = now - tree.step_started_ms() < MAX_STEP_MS ? tree.step_started_ms() : now;
  last_paints_ = 0;
  last_composes_ = 0;
  damage_.clear();
  if (!frame_) set_frame(int(tree.canvas_size().x), int(tree.canvas_size().y), 1, {});
  // While the picture is held the frame keeps what it shows (a new frame surface has nothing
  // to keep); what changes meanwhile is composed at once when the hold ends.
  holding_ = tree.picture_held() && !fresh_frame_;
  if (!holding_) damage_.swap(held_damage_);
  if (!tree.needs_composition() && !full_damage_ && damage_.empty()) {
    tree.note_render(false);
    return damage_;
  }
  tree.clear_visual_dirty();
  for (const Rect& r : tree.take_vacated()) add_damage(r);
  const Rect frame_rect{0, 0, double(width_), double(height_)};
  Walk top{Transform::translation(offset_.x, offset_.y) * Transform::scaling(scale_), 1, {}, frame_rect, true};
  update(tree.root(), top);
  if (full_damage_ && !holding_) {
    damage_.assign(1, frame_rect);
    full_damage_ = false;
  }
  const bool left = paint_ahead(started);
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
  for (const Rect& d : damage_) cairo_rectangle(cr, d.x, d.y, d.w, d.h);
  cairo_clip(cr);
  // Bars and the canvas start black; screens draw their own backdrop.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  compose(cr, tree.root(), Walk{top.transform, 1, {}, {}, true});
  cairo_destroy(cr);
  cairo_surface_flush(frame_);
  ++last_composes_;
  ++total_composes_;
  return damage_;
}

bool Compositor::write_png(const std::string& path) const {
  return frame_ && cairo_surface_write_to_png(frame_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace cupid
