#include "layout/layout_probe.h"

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

  void add(const char* check, const Widget& w, std::string detail) {
    faults.push_back({check, widget_path(w), std::move(detail)});
  }

  bool fits(const Rect& r, const Bounds& b) const {
    const bool x_ok = b.scroll_x || (r.x >= b.area.x - SLACK && r.right() <= b.area.right() + SLACK);
    const bool y_ok = b.scroll_y || (r.y >= b.area.y - SLACK && r.bottom() <= b.area.bottom() + SLACK);
    return x_ok && y_ok;
  }

  // A label's text against its box, its clipping ancestor and the pixel floor. `box` is the
  // label's rectangle on the canvas, `scale` its transform's scale.
  void check_text(const Widget& owner, Label& label, const Rect& box, double scale, const Bounds& b) {
    if (label.text().empty()) return;
    const Vec2 size = label.size();
    const Vec2 need = label.measure(label.wrap() == Wrap::word ? size.x : -1);
    if (need.x > size.x + SLACK || need.y > size.y + SLACK) {
      add("text cut", owner,
          quoted(label.text()) + " needs " + num(need.x) + "x" + num(need.y) + " at " +
              num(label.effective_font_size()) + " px but its box is " + num(size.x) + "x" + num(size.y) +
              (label.wrap() == Wrap::word ? " (wrapping)" : " (one line)"));
    }
    // A label grown past the widget it sits on spills out of its card or plate.
    if (const Widget* parent = owner.parent(); &owner == &label && parent && parent->parent() &&
                                               !dynamic_cast<const ScrollContainer*>(parent) &&
                                               !inside(box, parent->canvas_rect())) {
      add("text spills", owner,
          quoted(label.text()) + " box " + rect_text(box) + " at " + num(label.effective_font_size()) +
              " px runs out of its parent " + rect_text(parent->canvas_rect()));
    }
    if (b.clip && !inside(box, b.clip->canvas_rect())) {
      add("text clipped", owner,
          quoted(label.text()) + " box " + rect_text(box) + " is cut by " + widget_path(*b.clip) + " at " +
              rect_text(b.clip->canvas_rect()));
    }
    const double pixels = label.effective_font_size() * scale * tree.pixel_scale();
    if (pixels < MIN_TEXT_PIXELS - 0.01) {
      add("text small", owner,
          quoted(label.text()) + " is drawn " + num(pixels) + " px tall (font " + num(label.effective_font_size()) +
              " x widget scale " + num(scale) + " x pixel scale " + num(tree.pixel_scale()) + "), below " +
              num(MIN_TEXT_PIXELS));
    }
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

  void walk(Widget& w, double alpha, Bounds b, bool reported_outside, bool pressable_here) {
    if (!w.visible() || w.is_queued_for_deletion()) return;
    alpha *= w.modulate().a;
    if (alpha < SHOWN_ALPHA) return;
    pressable_here = pressable_here || &w == input_root;
    const Rect box = w.canvas_rect();
    const bool has_area = box.w > 0.5 && box.h > 0.5;

    if (has_area && !reported_outside && !fits(box, b)) {
      add("outside", w, rect_text(box) + " is not inside " + (b.scroll_x || b.scroll_y ? "its scroll area " : "") +
                            rect_text(b.area));
      reported_outside = true;  // its children go with it: one report
    }
    const double scale = transform_scale(w.canvas_transform());
    if (auto* label = dynamic_cast<Label*>(&w); label && has_area) check_text(w, *label, box, scale, b);
    if (auto* button = dynamic_cast<Button*>(&w); button && has_area) {
      Label& caption = button->caption();
      const Rect caption_box = w.canvas_transform().map_bounds(caption.rect());
      check_text(w, caption, caption_box, scale, b);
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
  return walker.faults;
}

std::vector<LayoutFault> probe_tags(const std::vector<TagBox>& tags) {
  std::vector<LayoutFault> faults;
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
