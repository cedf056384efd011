#include "engine/label.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/default_font.h"
#include "engine/painter.h"
#include "engine/property_reader.h"
#include "engine/scene_tree.h"
#include "platform/value.h"

namespace cupid {

namespace {
// Pango counts in 1/1024 px in an int, and texts and layouts may ask for anything: sizes,
// spacing and widths are bounded before they are scaled.
constexpr double MAX_FONT_PX = 1000;
constexpr double MAX_SPACING_PX = 1000;
constexpr double MAX_WIDTH_PX = 1e6;

double bounded(double px, double low, double high) { return std::isnan(px) ? low : std::clamp(px, low, high); }
int pango_units(double px, double low, double high) { return int(bounded(px, low, high) * PANGO_SCALE); }

// One context for all measuring. Metrics are not hinted, so a text breaks into the same lines
// whatever the scale it is later painted at.
PangoContext* measuring_context() {
  static PangoContext* ctx = [] {
    PangoContext* c = pango_font_map_create_context(pango_cairo_font_map_get_default());
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(c, opts);
    cairo_font_options_destroy(opts);
    return c;
  }();
  return ctx;
}

// How tall a Chinese character is drawn, as a share of the font size: measured once per
// family from the face itself, on 天, one of the shortest full-size characters (in the
// Chinese faces we ship, under nine tenths; others reach about 0.94).
double ideograph_share(const std::string& family) {
  static std::map<std::string, double> known;
  if (auto it = known.find(family); it != known.end()) return it->second;
  constexpr double PROBE_PX = 100;
  PangoLayout* layout = pango_layout_new(measuring_context());
  PangoFontDescription* desc = pango_font_description_from_string(family.c_str());
  pango_font_description_set_absolute_size(desc, PROBE_PX * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  pango_layout_set_text(layout, "天", -1);
  PangoRectangle ink;
  pango_layout_get_extents(layout, &ink, nullptr);
  g_object_unref(layout);
  const double share = double(ink.height) / PANGO_SCALE / PROBE_PX;
  // A face without the character (or a broken one) keeps the font size as the measure.
  return known[family] = share >= 0.5 && share <= 1 ? share : 1.0;
}

bool holds_ideograph(const char* begin, const char* end) {
  for (const char* at = begin; at < end; at = g_utf8_next_char(at)) {
    if (g_unichar_get_script(g_utf8_get_char(at)) == G_UNICODE_SCRIPT_HAN) return true;
  }
  return false;
}

// Where a line may break in a text wrapped by phrases: after a space, a zero-width space or
// a punctuation mark.
bool ends_phrase(gunichar c) { return g_unichar_isspace(c) || c == 0x200B || g_unichar_ispunct(c); }

// The byte ranges of a text between the places a line may break; no line breaks inside one.
std::vector<std::pair<int, int>> phrase_runs(const std::string& text) {
  std::vector<std::pair<int, int>> runs;
  const char* begin = text.c_str();
  const char* end = begin + text.size();
  const char* start = begin;
  for (const char* at = begin; at < end;) {
    const gunichar c = g_utf8_get_char(at);
    at = g_utf8_next_char(at);
    if (ends_phrase(c) || at >= end) {
      // A single character has no break inside to forbid.
      if (g_utf8_next_char(start) < at) runs.emplace_back(int(start - begin), int(at - begin));
      start = at;
    }
  }
  return runs;
}

int utf8_length(const std::string& s) {
  return static_cast<int>(g_utf8_strlen(s.c_str(), static_cast<gssize>(s.size())));
}
}  // namespace

Label::Label() { set_mouse_filter(MouseFilter::ignore); }

Label::Label(std::string text) : Label() { set_text(std::move(text)); }

Label::~Label() {
  if (layout_) g_object_unref(layout_);
  if (paint_layout_) g_object_unref(paint_layout_);
}

Markup Label::parse(const std::string& text) const { return {text, {}}; }

void Label::changed() {
  layout_width_ = -2;
  ++look_serial_;
  queue_layout();
  queue_repaint();
}

void Label::set_text(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  // Text from files may be broken UTF-8; Pango must never see that.
  if (!g_utf8_validate(text_.c_str(), static_cast<gssize>(text_.size()), nullptr)) {
    gchar* fixed = g_utf8_make_valid(text_.c_str(), static_cast<gssize>(text_.size()));
    text_ = fixed;
    g_free(fixed);
  }
  Markup m = parse(text_);
  plain_ = std::move(m.plain);
  spans_ = std::move(m.spans);
  changed();
}

void Label::set_font_family(std::string family) {
  if (family == family_) return;
  family_ = std::move(family);
  changed();
}

void Label::set_font_size(double px) {
  if (px == font_size_) return;
  font_size_ = px;
  changed();
}

void Label::set_font_weight(int weight) {
  if (weight == weight_) return;
  weight_ = weight;
  changed();
}

void Label::set_color(const Color& c) {
  if (c == color_) return;
  color_ = c;
  queue_repaint();
}

void Label::set_align(HAlign h, VAlign v) {
  if (h == h_align_ && v == v_align_) return;
  h_align_ = h;
  v_align_ = v;
  changed();
}

void Label::set_wrap(Wrap wrap) {
  if (wrap == wrap_) return;
  wrap_ = wrap;
  changed();
}

void Label::set_line_spacing(double px) {
  if (px == line_spacing_) return;
  line_spacing_ = px;
  changed();
}

void Label::set_visible_characters(int count) {
  if (count < 0) count = -1;
  if (count == visible_chars_) return;
  visible_chars_ = count;
  queue_repaint();
}

double Label::min_font_size() const {
  const SceneTree* tree = (scale_host_ ? scale_host_ : this)->tree();
  const double scale = tree ? tree->pixel_scale() : 1.0;
  return MIN_TEXT_PIXELS / scale / ideograph_share(family_.empty() ? default_font_family() : family_);
}

double Label::effective_font_size() const {
  return std::max(written_font_size(), min_font_size());
}

double Label::written_font_size() const { return font_size_ > 0 ? font_size_ : DEFAULT_FONT_SIZE; }

bool Label::floor_raises(double floor) const {
  if (written_font_size() < floor) return true;
  for (const MarkupSpan& s : spans_) {
    if (s.kind == MarkupSpan::Kind::font_size && s.size < floor) return true;
  }
  return false;
}

bool Label::sync_pixel_scale() {
  const double floor = min_font_size();
  if (floor == layout_floor_) return false;
  // A floor below every size of the text, before and after, leaves the layout as it is: only
  // the drawing's scale changes, and the compositor sees to that.
  if (layout_floor_ > 0 && !floor_raises(floor) && !floor_raises(layout_floor_)) {
    if (paint_floor_ == layout_floor_) paint_floor_ = floor;
    layout_floor_ = floor;
    return false;
  }
  changed();
  return true;
}

int Label::character_count() const { return utf8_length(plain_); }

void Label::configure(PangoLayout* layout, double width) const {
  const std::string& shown = plain_;
  pango_layout_set_text(layout, shown.c_str(), static_cast<int>(shown.size()));

  PangoFontDescription* desc = pango_font_description_from_string(
      (family_.empty() ? default_font_family() : family_).c_str());
  const double floor = min_font_size();
  pango_font_description_set_absolute_size(desc, std::min(effective_font_size(), MAX_FONT_PX) * PANGO_SCALE);
  pango_font_description_set_weight(desc, static_cast<PangoWeight>(weight_));
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);

  PangoAttrList* attrs = pango_attr_list_new();
  for (const MarkupSpan& s : spans_) {
    PangoAttribute* a = nullptr;
    switch (s.kind) {
      case MarkupSpan::Kind::color:
        a = pango_attr_foreground_new(guint16(s.color.r * 65535), guint16(s.color.g * 65535), guint16(s.color.b * 65535));
        break;
      case MarkupSpan::Kind::bold: a = pango_attr_weight_new(PANGO_WEIGHT_BOLD); break;
      case MarkupSpan::Kind::italic: a = pango_attr_style_new(PANGO_STYLE_ITALIC); break;
      case MarkupSpan::Kind::underline: a = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE); break;
      case MarkupSpan::Kind::strike: a = pango_attr_strikethrough_new(TRUE); break;
      case MarkupSpan::Kind::font_size:
        a = pango_attr_size_new_absolute(pango_units(std::max(s.size, floor), 1, MAX_FONT_PX));
        break;
    }
    a->start_index = static_cast<guint>(s.start);
    a->end_index = static_cast<guint>(s.end);
    pango_attr_list_insert(attrs, a);
    if (s.kind == MarkupSpan::Kind::color && s.color.a < 1) {
      PangoAttribute* alpha = pango_attr_foreground_alpha_new(guint16(std::max(1.0, s.color.a * 65535)));
      alpha->start_index = a->start_index;
      alpha->end_index = a->end_index;
      pango_attr_list_insert(attrs, alpha);
    }
  }
  if (wrap_ == Wrap::phrases && !(width == layout_width_ && phrase_too_long_)) {
    for (auto [start, end] : phrase_runs(shown)) {
      PangoAttribute* a = pango_attr_allow_breaks_new(FALSE);
      a->start_index = static_cast<guint>(start);
      a->end_index = static_cast<guint>(end);
      pango_attr_list_insert(attrs, a);
    }
  }
  if (wrap_ != Wrap::none && width > 0 && width == layout_width_) {
    for (auto [start, end] : unbroken_) {
      if (start >= static_cast<int>(shown.size())) continue;
      PangoAttribute* a = pango_attr_allow_breaks_new(FALSE);
      a->start_index = static_cast<guint>(start);
      a->end_index = static_cast<guint>(std::min<size_t>(end, shown.size()));
      pango_attr_list_insert(attrs, a);
    }
  }
  pango_layout_set_attributes(layout, attrs);
  pango_attr_list_unref(attrs);

  pango_layout_set_spacing(layout, pango_units(line_spacing_, -MAX_SPACING_PX, MAX_SPACING_PX));
  if (wrap_ != Wrap::none && width > 0) {
    pango_layout_set_width(layout, pango_units(width, 1, MAX_WIDTH_PX));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout, h_align_ == HAlign::left     ? PANGO_ALIGN_LEFT
                                       : h_align_ == HAlign::center ? PANGO_ALIGN_CENTER
                                                                    : PANGO_ALIGN_RIGHT);
  } else {
    pango_layout_set_width(layout, -1);
    pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
  }
}

PangoLayout* Label::measuring_layout(double width) const {
  if (!layout_) layout_ = pango_layout_new(measuring_context());
  const double floor = min_font_size();
  if (width != layout_width_ || floor != layout_floor_) {
    unbroken_.clear();
    phrase_too_long_ = false;
    layout_width_ = width;
    layout_floor_ = floor;
    configure(layout_, width);
    if (wrap_ == Wrap::phrases && width > 0) break_too_long_phrases();
    if (wrap_ != Wrap::none && width > 0) keep_last_lines_together();
  }
  return layout_;
}

namespace {
// The characters of a line, trailing spaces and closing punctuation aside.
int word_characters(const char* begin, const char* end) {
  while (end > begin && g_unichar_isspace(g_utf8_get_char(g_utf8_prev_char(end)))) end = g_utf8_prev_char(end);
  while (end > begin && g_unichar_ispunct(g_utf8_get_char(g_utf8_prev_char(end)))) end = g_utf8_prev_char(end);
  return static_cast<int>(g_utf8_strlen(begin, end - begin));
}

// Whether a wrapped paragraph has a line of a single character anywhere.
bool has_lone_line(PangoLayout* layout) {
  const char* text = pango_layout_get_text(layout);
  for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
    const auto* line = static_cast<PangoLayoutLine*>(l->data);
    const auto* next = l->next ? static_cast<PangoLayoutLine*>(l->next->data) : nullptr;
    const bool alone = line->is_paragraph_start && (!next || next->is_paragraph_start);
    const char* begin = text + line->start_index;
    if (!alone && word_characters(begin, begin + line->length) == 1) return true;
  }
  return false;
}
}  // namespace

void Label::break_too_long_phrases() const {
  PangoRectangle logical;
  pango_layout_get_extents(layout_, nullptr, &logical);
  if (logical.width <= layout_width_ * PANGO_SCALE) return;
  // A phrase alone wider than the line: the text wraps as words do rather than run past.
  phrase_too_long_ = true;
  configure(layout_, layout_width_);
}

void Label::keep_last_lines_together() const {
  const char* text = pango_layout_get_text(layout_);
  std::vector<std::pair<int, int>> lone;
  for (GSList* l = pango_layout_get_lines_readonly(layout_); l; l = l->next) {
    const auto* line = static_cast<PangoLayoutLine*>(l->data);
    const auto* next = l->next ? static_cast<PangoLayoutLine*>(l->next->data) : nullptr;
    if (line->is_paragraph_start || (next && !next->is_paragraph_start)) continue;
    // The characters of the paragraph's last line, trailing spaces aside; closing punctuation
    // does not count, so "了。" alone on a line is as lonely as "了".
    const char* begin = text + line->start_index;
    const char* end = begin + line->length;
    while (end > begin && g_unichar_isspace(g_utf8_get_char(g_utf8_prev_char(end)))) end = g_utf8_prev_char(end);
    if (begin > text && word_characters(begin, end) == 1) {
      // From the character before it, so the break between the two goes away.
      const char* before = g_utf8_prev_char(begin);
      while (before > text && g_unichar_isspace(g_utf8_get_char(before))) before = g_utf8_prev_char(before);
      lone.emplace_back(static_cast<int>(before - text), static_cast<int>(end - text));
    }
  }
  if (lone.empty()) return;
  // No break before the lone character: Pango then breaks one character earlier. Kept only
  // when the text still fits in as many lines plus none (a long Latin word could not).
  const int lines_before = pango_layout_get_line_count(layout_);
  unbroken_ = std::move(lone);
  configure(layout_, layout_width_);
  PangoRectangle logical;
  pango_layout_get_extents(layout_, nullptr, &logical);
  // Nor when another line is left alone instead (Pango may move the break elsewhere).
  if (pango_layout_get_line_count(layout_) > lines_before || logical.width > layout_width_ * PANGO_SCALE ||
      has_lone_line(layout_)) {
    unbroken_.clear();
    configure(layout_, layout_width_);
  }
}

Vec2 Label::measure(double width) const {
  if (plain_.empty()) return {0, 0};
  PangoRectangle logical;
  pango_layout_get_extents(measuring_layout(width), nullptr, &logical);
  return {std::ceil(double(logical.width) / PANGO_SCALE), std::ceil(double(logical.height) / PANGO_SCALE)};
}

int Label::line_count() const {
  if (plain_.empty()) return 0;
  return pango_layout_get_line_count(measuring_layout(wrap_ != Wrap::none ? size().x : -1));
}

std::vector<std::string> Label::lines(double width) const {
  std::vector<std::string> out;
  if (plain_.empty()) return out;
  PangoLayout* layout = measuring_layout(wrap_ != Wrap::none ? width : -1);
  const char* text = pango_layout_get_text(layout);
  for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
    const auto* line = static_cast<PangoLayoutLine*>(l->data);
    out.emplace_back(text + line->start_index, static_cast<size_t>(line->length));
  }
  return out;
}

Vec2 Label::content_minimum_size() const {
  if (plain_.empty()) {
    // An empty label keeps one line's height so rows do not jump when text arrives.
    return {0, std::ceil(std::min(effective_font_size(), MAX_FONT_PX) * 1.2)};
  }
  if (wrap_ == Wrap::none) return measure(-1);
  // A wrapping label takes any width; its height follows the width it was given.
  const double width = size().x;
  return {0, measure(width > 0 ? width : -1).y};
}

void Label::on_resized() {
  // The wrapped height depends on the width: ask for another layout pass.
  if (wrap_ != Wrap::none) queue_layout();
}

Vec2 Label::text_origin(Vec2 full) const {
  double x = 0;
  if (wrap_ == Wrap::none) {
    const double slack = size().x - full.x;
    x = h_align_ == HAlign::center ? slack / 2 : h_align_ == HAlign::right ? slack : 0;
  }
  const double vslack = size().y - full.y;
  const double y = v_align_ == VAlign::center ? vslack / 2 : v_align_ == VAlign::bottom ? vslack : 0;
  return {std::round(x), std::round(y)};
}

Rect Label::text_ink_rect() const {
  if (plain_.empty()) return {};
  const double width = wrap_ != Wrap::none ? size().x : -1;
  PangoRectangle ink;
  pango_layout_get_extents(measuring_layout(width), &ink, nullptr);
  const Vec2 origin = text_origin(measure(width));
  return {origin.x + double(ink.x) / PANGO_SCALE, origin.y + double(ink.y) / PANGO_SCALE,
          double(ink.width) / PANGO_SCALE, double(ink.height) / PANGO_SCALE};
}

double Label::ideograph_line_height() const {
  if (plain_.empty()) return 0;
  PangoLayout* layout = measuring_layout(wrap_ != Wrap::none ? size().x : -1);
  const char* text = pango_layout_get_text(layout);
  double shortest = 0;
  for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
    auto* line = static_cast<PangoLayoutLine*>(l->data);
    if (!holds_ideograph(text + line->start_index, text + line->start_index + line->length)) continue;
    PangoRectangle ink;
    pango_layout_line_get_extents(line, &ink, nullptr);
    const double h = double(ink.height) / PANGO_SCALE;
    if (shortest == 0 || h < shortest) shortest = h;
  }
  return shortest;
}

PangoLayout* Label::painting_layout(cairo_t* cr, double width) const {
  if (!paint_layout_) {
    // A context of its own: it takes the scale of whatever it paints into, and fonts are
    // shared through the font map anyway.
    PangoContext* ctx = pango_font_map_create_context(pango_cairo_font_map_get_default());
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(ctx, opts);
    cairo_font_options_destroy(opts);
    paint_layout_ = pango_layout_new(ctx);
    g_object_unref(ctx);
  }
  // The context follows the scale it paints at, as Pango wants. Pango takes every matrix it
  // is given as a change and lays the text out again, so it is given only a scale that differs.
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  const std::array<double, 4> linear{m.xx, m.yx, m.xy, m.yy};
  if (paint_builds_ == 0 || linear != paint_matrix_) {
    paint_matrix_ = linear;
    pango_cairo_update_context(cr, pango_layout_get_context(paint_layout_));
  }
  const double floor = min_font_size();
  if (paint_serial_ != look_serial_ || paint_width_ != width || paint_floor_ != floor || paint_unbroken_ != unbroken_ ||
      paint_phrase_too_long_ != phrase_too_long_ || paint_builds_ == 0) {
    paint_serial_ = look_serial_;
    paint_width_ = width;
    paint_floor_ = floor;
    paint_unbroken_ = unbroken_;
    paint_phrase_too_long_ = phrase_too_long_;
    ++paint_builds_;
    configure(paint_layout_, width);
  }
  return paint_layout_;
}

void Label::clip_to_typed(cairo_t* cr, PangoLayout* layout, Vec2 origin) const {
  const int end = static_cast<int>(g_utf8_offset_to_pointer(plain_.c_str(), visible_chars_) - plain_.c_str());
  // Edges on whole frame pixels, so a pixel is either the finished text's or empty.
  const auto snap_x = [cr](double x) {
    double y = 0;
    cairo_user_to_device(cr, &x, &y);
    x = std::round(x);
    cairo_device_to_user(cr, &x, &y);
    return x;
  };
  const auto snap_y = [cr](double y) {
    double x = 0;
    cairo_user_to_device(cr, &x, &y);
    y = std::round(y);
    cairo_device_to_user(cr, &x, &y);
    return y;
  };
  double x1, y1, x2, y2;
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  // Every line above the one being typed shows whole; that line shows up to the leading edge
  // of the first character not yet typed.
  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  double typed_bottom = y1;
  do {
    const PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iter, nullptr, &logical);
    const double top = snap_y(origin.y + double(logical.y) / PANGO_SCALE);
    const double bottom = snap_y(origin.y + double(logical.y + logical.height) / PANGO_SCALE);
    if (line->start_index + line->length <= end) {
      typed_bottom = bottom;
      continue;
    }
    if (line->start_index < end) {
      PangoRectangle pos;
      pango_layout_index_to_pos(layout, end, &pos);
      const double x = snap_x(origin.x + double(std::min(pos.x, pos.x + pos.width)) / PANGO_SCALE);
      typed_bottom = std::max(typed_bottom, top);
      cairo_rectangle(cr, x1, typed_bottom, x - x1, bottom - typed_bottom);
    }
    break;
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);
  cairo_rectangle(cr, x1, y1, x2 - x1, typed_bottom - y1);
  cairo_clip(cr);
}

void Label::draw_text(Painter& painter, const Color& color) const {
  cairo_t* cr = painter.cairo();
  const double width = wrap_ != Wrap::none ? size().x : -1;
  const Vec2 full = measure(width);
  PangoLayout* layout = painting_layout(cr, width);
  const Vec2 origin = text_origin(full);
  const bool typing = visible_chars_ >= 0 && visible_chars_ < character_count();
  if (typing) {
    if (visible_chars_ == 0) return;
    cairo_save(cr);
    clip_to_typed(cr, layout, origin);
  }
  cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
  cairo_move_to(cr, origin.x, origin.y);
  pango_cairo_show_layout(cr, layout);
  if (typing) cairo_restore(cr);
}

bool Label::set_property(std::string_view key, const Value& v, PropertyReader& in) {
  if (key == "text") {
    std::string t;
    if (in.text(v, t)) set_text(t);
  } else if (key == "font") {
    std::string f;
    if (in.text(v, f)) set_font_family(f);
  } else if (key == "font_size") {
    double s;
    if (in.number(v, s)) set_font_size(s);
  } else if (key == "weight") {
    int w;
    if (in.integer(v, w)) set_font_weight(w);
  } else if (key == "color") {
    Color c;
    if (in.color(v, c)) set_color(c);
  } else if (key == "align") {
    int i;
    if (in.choice(v, {"left", "center", "right"}, i)) set_align(HAlign(i), v_align_);
  } else if (key == "valign") {
    int i;
    if (in.choice(v, {"top", "center", "bottom"}, i)) set_align(h_align_, VAlign(i));
  } else if (key == "wrap") {
    // true / false, or a mode by name
    bool b;
    int mode;
    if (v.is_string()) {
      if (in.choice(v, {"none", "word", "phrases"}, mode)) set_wrap(Wrap(mode));
    } else if (in.flag(v, b)) {
      set_wrap(b ? Wrap::word : Wrap::none);
    }
  } else if (key == "line_spacing") {
    double s;
    if (in.number(v, s)) set_line_spacing(s);
  } else if (key == "visible_characters") {
    int n;
    if (in.integer(v, n)) set_visible_characters(n);
  } else {
    return Widget::set_property(key, v, in);
  }
  return true;
}

}  // namespace cupid
