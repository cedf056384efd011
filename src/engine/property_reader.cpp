/*
 * Turns loosely typed layout values into engine types. A reader checks the value's type, and on a
 * mismatch goes through report, which logs and counts the problem, and returns false. Compound
 * readers build on simple ones: edges and anchors use quad, size_flags and mouse_filter use
 * choice, and box_style hands each known key to the reader for its field. A report names the
 * widget and key last given to set_context, so that call has to come before the value is read.
 */
#include "engine/property_reader.h"

#include "engine/resources.h"
#include "engine/widget.h"
#include "platform/dev_log.h"
#include "platform/text_format.h"
#include "platform/value.h"

namespace cupid {

void PropertyReader::report(std::string_view problem) const {
  // The count is mutable, so the const readers can raise it.
  ++problems_;
  devlog::error(fill("layout %s: widget %s, property %s: %s", {layout_, widget_, key_, problem}));
}

bool PropertyReader::number(const Value& v, double& out) const {
  if (!v.is_number()) {
    report("expected a number");
    return false;
  }
  out = v.get<double>();
  return true;
}

bool PropertyReader::integer(const Value& v, int& out) const {
  double d;
  // Only the check and the report of number are wanted here; d is dropped and to_int converts v
  // itself.
  if (!number(v, d)) return false;
  out = to_int(v);
  return true;
}

bool PropertyReader::flag(const Value& v, bool& out) const {
  if (!v.is_boolean()) {
    report("expected true or false");
    return false;
  }
  out = v.get<bool>();
  return true;
}

bool PropertyReader::text(const Value& v, std::string& out) const {
  if (!v.is_string()) {
    report("expected a text");
    return false;
  }
  out = v.get<std::string>();
  return true;
}

bool PropertyReader::color(const Value& v, Color& out) const {
  if (v.is_string()) {
    if (auto c = Color::from_hex(v.get<std::string>())) {
      out = *c;
      return true;
    }
  } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    // Alpha starts at 1, so [1, 0, 0] reads as opaque red.
    double ch[4] = {1, 1, 1, 1};
    bool ok = true;
    for (size_t i = 0; i < v.size(); ++i) {
      // After the first entry that is not a number ok stays false, so out keeps its old colour and
      // the report below is reached.
      ok = ok && v[i].is_number();
      if (ok) ch[i] = v[i].get<double>();
    }
    if (ok) {
      out = {ch[0], ch[1], ch[2], ch[3]};
      return true;
    }
  }
  report("expected a colour (\"#RRGGBB\" or [r, g, b, a])");
  return false;
}

bool PropertyReader::pair(const Value& v, Vec2& out) const {
  if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
    out = {v[0].get<double>(), v[1].get<double>()};
    return true;
  }
  report("expected [x, y]");
  return false;
}

// A single number fills all four places, so 8 gives {8, 8, 8, 8}. An array is checked in full
// before the first write, so one bad entry leaves out as it was.
bool PropertyReader::quad(const Value& v, double out[4]) const {
  if (v.is_number()) {
    for (int i = 0; i < 4; ++i) out[i] = v.get<double>();
    return true;
  }
  if (v.is_array() && v.size() == 4) {
    bool ok = true;
    for (int i = 0; i < 4; ++i) ok = ok && v[i].is_number();
    if (ok) {
      for (int i = 0; i < 4; ++i) out[i] = v[i].get<double>();
      return true;
    }
  }
  report("expected a number or [left, top, right, bottom]");
  return false;
}

bool PropertyReader::edges(const Value& v, Edges& out) const {
  double q[4];
  if (!quad(v, q)) return false;
  out = {q[0], q[1], q[2], q[3]};
  return true;
}

bool PropertyReader::anchors(const Value& v, double out[4]) const {
  struct Preset {
    std::string_view name;
    double a[4];
  };
  // The fractions run left, top, right, bottom: top_wide is {0, 0, 1, 0}, the full width along the
  // top edge.
  static constexpr Preset presets[] = {
      {"full", {0, 0, 1, 1}},         {"center", {0.5, 0.5, 0.5, 0.5}},  {"top_left", {0, 0, 0, 0}},
      {"top_right", {1, 0, 1, 0}},    {"bottom_left", {0, 1, 0, 1}},     {"bottom_right", {1, 1, 1, 1}},
      {"top_wide", {0, 0, 1, 0}},     {"bottom_wide", {0, 1, 1, 1}},     {"left_wide", {0, 0, 0, 1}},
      {"right_wide", {1, 0, 1, 1}},   {"center_top", {0.5, 0, 0.5, 0}},  {"center_bottom", {0.5, 1, 0.5, 1}},
  };
  if (v.is_string()) {
    for (const Preset& p : presets) {
      if (p.name == v.get<std::string>()) {
        for (int i = 0; i < 4; ++i) out[i] = p.a[i];
        return true;
      }
    }
    report("unknown anchor preset");
    return false;
  }
  // A lone number works here too: 0.5 gives the same four fractions as "center".
  return quad(v, out);
}

bool PropertyReader::size_flags(const Value& v, int& out) const {
  // An integer is taken as the ready-made bit mask.
  if (v.is_number_integer()) {
    out = v.get<int>();
    return true;
  }
  if (v.is_string() || v.is_array()) {
    // A lone text becomes a list of one, so both forms share the loop.
    const Value list = v.is_string() ? Value::array({v}) : v;
    out = 0;
    for (const Value& item : list) {
      int index;
      if (!choice(item, {"fill", "expand", "shrink_center", "shrink_end"}, index)) return false;
      // The position in the list picks the bit: fill is 1, expand 2, shrink_center 4 and
      // shrink_end 8, so ["fill", "expand"] gives 3. Naming a flag twice changes nothing, and an
      // empty list gives 0.
      out |= 1 << index;
    }
    return true;
  }
  report("expected size flags");
  return false;
}

bool PropertyReader::mouse_filter(const Value& v, MouseFilter& out) const {
  int index;
  // The index is cast straight to the enum, so these names must stay in the order of MouseFilter's
  // values.
  if (!choice(v, {"stop", "pass", "ignore"}, index)) return false;
  out = static_cast<MouseFilter>(index);
  return true;
}

bool PropertyReader::choice(const Value& v, std::initializer_list<std::string_view> names, int& out) const {
  if (v.is_string()) {
    int i = 0;
    for (std::string_view n : names) {
      if (n == v.get<std::string>()) {
        out = i;
        return true;
      }
      ++i;
    }
  }
  // Both a value that is not a text and an unknown name end here, with out untouched.
  report(fill("expected one of %s", {join_texts(names, ", ")}));
  return false;
}

bool PropertyReader::image(const Value& v, std::shared_ptr<Image>& out) const {
  std::string path;
  if (!text(v, path)) return false;
  // An empty path is a valid way to ask for no picture and does not reach the resources.
  out = path.empty() ? nullptr : resources_.image(path);
  return true;
}

bool PropertyReader::shadow_size(const Value& v, double& out) const {
  if (!number(v, out)) return false;
  if (out > BoxStyle::MAX_SHADOW_SIZE) {
    // This is a warning and not a report, so problems_ stays as it was and the read succeeds with
    // the capped size.
    devlog::warning(fill("layout %s: widget %s, property %s: shadow_size %s is drawn as %s, its largest", {
        layout_, widget_, key_, dump_value(v), dump_value(Value(BoxStyle::MAX_SHADOW_SIZE))}));
    out = BoxStyle::MAX_SHADOW_SIZE;
  }
  return true;
}

// Fills a fresh BoxStyle, so keys that are left out keep their defaults. The field readers'
// results are not checked: a bad field is reported and keeps its default while the others still
// apply, and the call returns true. Only a value that is not an object returns false.
bool PropertyReader::box_style(const Value& v, BoxStyle& out) const {
  if (!v.is_object()) {
    report("expected a box style dictionary");
    return false;
  }
  BoxStyle s;
  // The presence of the key alone decides the kind, so a texture whose picture is missing still
  // gives a texture style, with a null image.
  s.kind = v.contains("texture") ? BoxStyle::Kind::texture : BoxStyle::Kind::flat;
  for (const auto& [key, item] : v.items()) {
    if (key == "bg") color(item, s.background);
    else if (key == "radius") quad(item, s.radii);
    else if (key == "border_width") edges(item, s.border);
    else if (key == "border_color") color(item, s.border_color);
    else if (key == "shadow_color") color(item, s.shadow_color);
    else if (key == "shadow_size") shadow_size(item, s.shadow_size);
    else if (key == "shadow_offset") pair(item, s.shadow_offset);
    else if (key == "texture") image(item, s.texture);
    else if (key == "patch") edges(item, s.patch);
    else if (key == "draw_center") flag(item, s.draw_center);
    else if (key == "margins") edges(item, s.content_margins);
    else report(fill("unknown box style key %s", {key}));
  }
  out = s;
  return true;
}

}  // namespace cupid
