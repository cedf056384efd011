#include "layout/layout_probe.h"

#include <glib.h>

#include <cmath>
#include <cstdio>

#include "engine/base_button.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/scene_tree.h"
#include "engine/scroll_container.h"

namespace cupid::testing {

namespace {

// Canvas units a box may pass an edge by before it counts (anti-aliasing, rounding).
constexpr double SLACK = 1.0;
// Effective opacity below this counts as not shown.
constexpr double SHOWN_ALPHA = 0.01;
// Frame pixels a drawn character may fall short by (anti-aliased edges).
constexpr double GLYPH_SLACK = 0.25;
// Text fainter than this is decoration, which may lie under other text.
constexpr double SOLID_TEXT_ALPHA = 0.5;

std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

std::string rect_text(const Rect& r) {
  return "(" + num(r.x) + ", " + num(r.y) + ") " + num(r.w) + "x" + num(r.h);
}

std::string quoted(const std::string& text) {
  constexpr size_t LIMIT = 60;
  return "\"" + (text.size() > LIMIT ? text.substr(0, LIMIT) + "…" : text) + "\"";
}

// A caption, a name or a short note (text with no sentence in it) wraps only between words: a
// line that ends in a Chinese character followed by one on the next line splits a word as far
// as anyone can tell (prose may break anywhere, as Chinese is set). Empty when it does not.
std::string broken_word(const Label& label) {
  if (label.wrap() == Wrap::none) return "";
  const std::string& text = label.text();
  for (const char* stop : {"。", "！", "？", "…"}) {
    if (text.find(stop) != std::string::npos) return "";
  }
  auto han = [](gunichar c) { return g_unichar_get_script(c) == G_UNICODE_SCRIPT_HAN; };
  const std::vector<std::string> lines = label.lines(label.size().x);
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string& before = lines[i - 1];
    // A new paragraph is not a break.
    if (before.empty() || lines[i].empty() || text.find(before + "\n" + lines[i]) != std::string::npos) continue;
    const gunichar last = g_utf8_get_char(g_utf8_find_prev_char(before.c_str(), before.c_str() + before.size()));
    if (han(last) && han(g_utf8_get_char(lines[i].c_str()))) return quoted(before) + " / " + quoted(lines[i]);
  }
  return "";
}

double transform_scale(const Transform& t) { return std::sqrt(std::abs(t.a * t.d - t.b * t.c)); }

bool inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK && inner.right() <= outer.right() + SLACK &&
         inner.bottom() <= outer.bottom() + SLACK;
}

// What bounds a widget on screen: the canvas, or the viewport of the scroll holding it (along
// the axes it does not scroll), or a clipping ancestor.
struct Bounds {
  Rect area;
  bool scroll_x = false;
  bool scroll_y = false;
  const Widget* clip = nullptr;  // nearest clipping ancestor that is not a scroll
};

struct Walker {
  SceneTree& tree;
  const Widget* input_root;
  std::vector<LayoutFault> faults;
  // Shown labels with text, by the layer they are drawn in (an overlay or the screen).
  struct Shown {
    const Widget* label;
    const Widget* layer;
    Rect box;
  };
  std::vector<Shown> texts;

  void add(const char* check, const Widget& w, std::string detail) {
    faults.push_back({check, widget_path(w), std::move(detail)});
  }

  bool fits(const Rect& r, const Bounds& b) const {
    const bool x_ok = b.scroll_x || (r.x >= b.area.x - SLACK && r.right() <= b.area.right() + SLACK);
    const bool y_ok = b.scroll_y || (r.y >= b.area.y - SLACK && r.bottom() <= b.area.bottom() + SLACK);
    return x_ok && y_ok;
  }

  // A label's text against its box, the widget it sits on, its clipping ancestor and the
  // pixel floor. `to_canvas` maps the label's own coordinates; `holder` is what it is drawn on.
  void check_text(const Widget& owner, Label& label, const Transform& to_canvas, const Widget* holder, double alpha,
                  const Bounds& b) {
    if (label.text().empty()) return;
    const Vec2 size = label.size();
    const Rect ink = label.text_ink_rect();
    const Rect drawn = to_canvas.map_bounds(ink);
    const std::string what = quoted(label.text()) + " at " + num(label.effective_font_size()) + " px";
    if (!inside(ink, {0, 0, size.x, size.y})) {
      add("text cut", owner,
          what + " is drawn at " + rect_text(ink) + " in its own box of " + num(size.x) + "x" + num(size.y) +
              (label.wrap() == Wrap::word ? " (wrapping)" : " (one line)"));
    }
    // A label grown past the widget it sits on spills out of its card or plate.
    if (holder && holder->parent() && !dynamic_cast<const ScrollContainer*>(holder) &&
        !inside(drawn, holder->canvas_rect())) {
      add("text spills", owner,
          what + " is drawn at " + rect_text(drawn) + ", out of " + widget_path(*holder) + " at " +
              rect_text(holder->canvas_rect()));
    }
    if (b.clip && !inside(drawn, b.clip->canvas_rect())) {
      add("text clipped", owner,
          what + " is drawn at " + rect_text(drawn) + " but cut by " + widget_path(*b.clip) + " at " +
              rect_text(b.clip->canvas_rect()));
    }
    if (const std::string at = broken_word(label); !at.empty()) {
      add("word broken", owner, what + " breaks its line inside a word: " + at);
    }
    // Both the font size and what the player sees of it: the drawn height of the Chinese
    // characters, which is a little less.
    const double to_pixels = transform_scale(to_canvas) * tree.pixel_scale();
    const double pixels = label.effective_font_size() * to_pixels;
    const double glyph_pixels = label.ideograph_line_height() * to_pixels;
    const std::string scales =
        " (widget scale " + num(transform_scale(to_canvas)) + ", pixel scale " + num(tree.pixel_scale()) + "), below ";
    if (pixels < MIN_TEXT_PIXELS - 0.01) {
      add("text small", owner, what + " is drawn " + num(pixels) + " px tall" + scales + num(MIN_TEXT_PIXELS));
    } else if (glyph_pixels > 0 && glyph_pixels < MIN_TEXT_PIXELS - GLYPH_SLACK) {
      add("text small", owner,
          what + " draws its Chinese characters " + num(glyph_pixels) + " px tall" + scales + num(MIN_TEXT_PIXELS));
    }
    // Faint decorations (hearts behind the page) may lie under text.
    // Only the part left by scroll viewports and clipping ancestors is seen.
    Rect seen = drawn;
    if (b.scroll_x || b.scroll_y) seen = seen.intersected(b.area);
    if (b.clip) seen = seen.intersected(b.clip->canvas_rect());
    if (alpha * label.color().a >= SOLID_TEXT_ALPHA && !seen.empty()) texts.push_back({&owner, layer_of(owner), seen});
  }

  void check_press(BaseButton& button, const Rect& box, const Bounds& b) {
    const Vec2 centre = button.canvas_transform().map({button.size().x / 2, button.size().y / 2});
    // Scrolled out of view or cut away: nothing to press there now.
    const Rect canvas{0, 0, tree.canvas_size().x, tree.canvas_size().y};
    if (!canvas.contains(centre) || !b.area.contains(centre)) return;
    if (b.clip && !b.clip->canvas_rect().contains(centre)) return;
    const Widget* hit = tree.hit_test(centre);
    for (const Widget* w = hit; w; w = w->parent()) {
      if (w == &button) return;
    }
    add("hit", button,
        "painted at " + rect_text(box) + " but a press at its centre (" + num(centre.x) + ", " + num(centre.y) +
            ") reaches " + (hit ? widget_path(*hit) : std::string("nothing")));
  }

  static const Widget* layer_of(const Widget& w) {
    for (const Widget* at = w.parent(); at; at = at->parent()) {
      if (at->class_name().ends_with("Overlay") || at->class_name().ends_with("Screen")) return at;
    }
    return nullptr;
  }

  // Two texts of one layer drawn over each other.
  void check_text_overlaps() {
    for (size_t i = 0; i < texts.size(); ++i) {
      for (size_t j = i + 1; j < texts.size(); ++j) {
        if (texts[i].layer != texts[j].layer) continue;
        const Rect overlap = texts[i].box.intersected(texts[j].box);
        if (overlap.w <= 2 * SLACK || overlap.h <= 2 * SLACK) continue;
        add("text overlap", *texts[i].label,
            "its text at " + rect_text(texts[i].box) + " is drawn over the text of " + widget_path(*texts[j].label) + " at " +
                rect_text(texts[j].box) + " by " + num(overlap.w) + "x" + num(overlap.h));
      }
    }
  }

  // A card may let its own plate run past the edge (rounded corners hidden off screen) as long
  // as everything on it stays inside.
  bool only_its_plate_bleeds(const Widget& w, const Bounds& b) const {
    if (dynamic_cast<const ScrollContainer*>(&w)) return false;
    bool has_content = false;
    for (const auto& child : w.children()) {
      if (!child->visible() || child->modulate().a < SHOWN_ALPHA) continue;
      const Rect r = child->canvas_rect();
      if (r.w <= 0.5 || r.h <= 0.5) continue;
      if (!fits(r, b)) return false;
      has_content = true;
    }
    return has_content;
  }

  void walk(Widget& w, double alpha, Bounds b, bool reported_outside, bool pressable_here) {
    if (!w.visible() || w.is_queued_for_deletion()) return;
    alpha *= w.modulate().a;
    if (alpha < SHOWN_ALPHA) return;
    pressable_here = pressable_here || &w == input_root;
    const Rect box = w.canvas_rect();
    const bool has_area = box.w > 0.5 && box.h > 0.5;

    if (has_area && !reported_outside && !fits(box, b) && !only_its_plate_bleeds(w, b)) {
      add("outside", w, rect_text(box) + " is not inside " + (b.scroll_x || b.scroll_y ? "its scroll area " : "") +
                            rect_text(b.area));
      reported_outside = true;  // its children go with it: one report
    }
    if (auto* label = dynamic_cast<Label*>(&w); label && has_area) {
      check_text(w, *label, w.canvas_transform(), w.parent() && w.parent()->parent() ? w.parent() : nullptr, alpha,
                 b);
    }
    if (auto* button = dynamic_cast<Button*>(&w); button && has_area) {
      Label& caption = button->caption();
      const Transform to_canvas =
          w.canvas_transform() * Transform::translation(caption.position().x, caption.position().y);
      check_text(w, caption, to_canvas, &w, alpha, b);
    }
    if (auto* button = dynamic_cast<BaseButton*>(&w); button && has_area && pressable_here &&
                                                      w.mouse_filter() != MouseFilter::ignore) {
      check_press(*button, box, b);
    }

    Bounds inner = b;
    if (auto* scroll = dynamic_cast<ScrollContainer*>(&w)) {
      inner.area = box;
      inner.scroll_x = scroll->horizontal_enabled();
      inner.scroll_y = scroll->vertical_enabled();
      inner.clip = nullptr;
    } else if (w.clip_contents()) {
      inner.clip = &w;
    }
    for (const auto& child : w.children()) walk(*child, alpha, inner, reported_outside, pressable_here);
  }
};

}  // namespace

std::string widget_path(const Widget& w) {
  std::string path;
  for (const Widget* at = &w; at && at->parent(); at = at->parent()) {
    if (at->class_name() == "ScreenShell") break;
    std::string part = at->name().empty() ? "<" + std::string(at->class_name()) + ">" : at->name();
    // Rows and cards of a list share their names: number them.
    const auto& siblings = at->parent()->children();
    int same = 0, index = 0;
    for (const auto& s : siblings) {
      if (s.get() == at) index = same;
      same += s->name() == at->name() && s->class_name() == at->class_name();
    }
    if (same > 1) part += "#" + std::to_string(index);
    path = path.empty() ? part : part + "/" + path;
  }
  return path;
}

std::vector<LayoutFault> probe_layout(SceneTree& tree, const Widget* input_root) {
  Walker walker{tree, input_root, {}};
  Bounds canvas;
  canvas.area = {0, 0, tree.canvas_size().x, tree.canvas_size().y};
  walker.walk(tree.root(), 1.0, canvas, false, input_root == nullptr);
  walker.check_text_overlaps();
  return walker.faults;
}

std::vector<LayoutFault> probe_tags(const std::vector<TagBox>& tags) {
  std::vector<LayoutFault> faults;
  // Shown labels with text, by the layer they are drawn in (an overlay or the screen).
  struct Shown {
    const Widget* label;
    const Widget* layer;
    Rect box;
  };
  std::vector<Shown> texts;
  for (size_t i = 0; i < tags.size(); ++i) {
    if (!tags[i].tag || !tags[i].tag->is_visible_in_tree()) {
      faults.push_back({"tags", "event " + tags[i].event, "the live event has no visible tag"});
      continue;
    }
    const Rect a = tags[i].tag->canvas_rect();
    for (size_t j = i + 1; j < tags.size(); ++j) {
      if (!tags[j].tag || !tags[j].tag->is_visible_in_tree()) continue;
      const Rect overlap = a.intersected(tags[j].tag->canvas_rect());
      if (overlap.w > SLACK && overlap.h > SLACK) {
        faults.push_back({"tags", widget_path(*tags[i].tag),
                          "tag of " + tags[i].event + " at " + rect_text(a) + " overlaps the tag of " + tags[j].event +
                              " at " + rect_text(tags[j].tag->canvas_rect()) + " by " + num(overlap.w) + "x" +
                              num(overlap.h)});
      }
    }
  }
  return faults;
}

}  // namespace cupid::testing
