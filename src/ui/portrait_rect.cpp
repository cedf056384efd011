/*
 * Turns a person, a bare look or a picture path into one of two drawings. The setters fill the
 * style and the two image pointers and ask for a repaint; drawing() then builds a fresh shape list
 * for the current size, and paint() sends it to cairo. A loaded picture wins over the figure, so
 * the style matters only while both pointers are null.
 */
#include "ui/portrait_rect.h"

#include <algorithm>

#include "engine/painter.h"
#include "engine/property_reader.h"
#include "ui/portrait_images.h"

namespace cupid {

namespace {

// An HTML colour code of a look, or the fallback code when it is not one.
Color look_color(const std::string& code, const char* fallback) {
  if (auto c = Color::from_hex(code)) return *c;
  // The fallback is dereferenced without a check, so it must itself be a valid colour code.
  return *Color::from_hex(fallback);
}

}  // namespace

PortraitRect::PortraitRect() {
  set_mouse_filter(MouseFilter::ignore);
  set_clip_contents(true);
}

// Leaves person_image_ and the repaint to the caller. Each caller must set person_image_
// afterwards, because an old one would be drawn in front of the new face.
void PortraitRect::apply_look(const Look& look) {
  style_.hair_style = look.hair_style;
  style_.hair = look_color(look.hair_color, Look::DEFAULT_HAIR_COLOR);
  style_.cloth = look_color(look.cloth_color, Look::DEFAULT_CLOTH_COLOR);
  style_.eyes = look.eye_style;
  style_.accessory = look.accessory;
  style_.age_marks = look.age_marks;
  face_path_ = look.face_path;
  face_image_ = PortraitImages::load_tex(face_path_);
}

void PortraitRect::set_person(const Person* person) {
  if (!person) return;
  apply_look(Look::of_person(*person));
  gender_ = person->gender;
  person_image_ = face_image_ ? nullptr : PortraitImages::person_image(person->id);
  queue_repaint();
}

void PortraitRect::set_look(std::string_view gender, const Value& look) {
  apply_look(Look::from_value(look));
  gender_ = std::string(gender);
  person_image_ = nullptr;
  queue_repaint();
}

void PortraitRect::set_face_path(std::string_view path) {
  face_path_ = std::string(path);
  face_image_ = PortraitImages::load_tex(face_path_);
  person_image_ = nullptr;
  queue_repaint();
}

void PortraitRect::set_zoom(double zoom) {
  if (zoom == zoom_) return;
  zoom_ = zoom;
  queue_repaint();
}

void PortraitRect::set_crop_anchor(Vec2 anchor) {
  if (anchor == crop_anchor_) return;
  crop_anchor_ = anchor;
  queue_repaint();
}

void PortraitRect::set_circle(bool circle) {
  if (circle == circle_) return;
  circle_ = circle;
  queue_repaint();
}

void PortraitRect::on_ready() {
  // set_property only stores the path, so a picture named in the layout is loaded here, unless a
  // setter has already supplied one.
  if (!face_image_ && !person_image_ && !face_path_.empty()) {
    face_image_ = PortraitImages::load_tex(face_path_);
    queue_repaint();
  }
  if (Widget* preview = find_node(EDITOR_PREVIEW)) preview->hide();
}

Rect PortraitRect::cover_rect(Vec2 image_size, Vec2 widget_size, double zoom, Vec2 anchor) {
  if (image_size.x < 1 || image_size.y < 1) return {};
  const double scale = std::max(0.01, std::max(widget_size.x / image_size.x, widget_size.y / image_size.y) * zoom);
  const double w = image_size.x * scale, h = image_size.y * scale;
  const double ax = std::clamp(anchor.x, 0.0, 1.0), ay = std::clamp(anchor.y, 0.0, 1.0);
  // A 100x200 picture in a 100x100 widget at zoom 1.2 gets scale 1.2 and becomes 120x240; anchor
  // (0.5, 0.25) then places it at (-10, -35).
  return {-(w - widget_size.x) * ax, -(h - widget_size.y) * ay, w, h};
}

ShapeList PortraitRect::drawing() const {
  const Vec2 s = size();
  if (s.x < 2 || s.y < 2) return {};
  ShapeList out;
  if (const std::shared_ptr<Image>& img = shown_image()) {
    if (circle_) out.clip_circle({s.x / 2, s.y / 2}, std::min(s.x, s.y) / 2);
    const Rect dest = cover_rect({double(img->width()), double(img->height())}, s, zoom_, crop_anchor_);
    if (!dest.empty()) out.image("picture", img, dest);
    return out;
  }
  ShapeList figure = draw_figure(s, style_);
  if (!circle_) return figure;
  out.clip_circle({s.x / 2, s.y / 2}, std::min(s.x, s.y) / 2);
  // The clip has to stand ahead of what it cuts, so the finished figure is copied in behind it.
  for (const Shape& shape : figure.shapes()) out.append(shape);
  return out;
}

void PortraitRect::paint(Painter& painter) const {
  cairo_t* cr = painter.cairo();
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, size().x, size().y);
  // cairo_clip can only shrink the clip region; the save and restore around it give the caller's
  // back.
  cairo_clip(cr);
  drawing().paint(painter);
  cairo_restore(cr);
}

bool PortraitRect::set_property(std::string_view key, const Value& v, PropertyReader& in) {
  if (key == "face_path") {
    std::string path;
    if (in.text(v, path)) face_path_ = path;  // loaded when the widget is ready
  } else if (key == "zoom") {
    double z;
    if (in.number(v, z)) set_zoom(z);
  } else if (key == "crop_anchor") {
    Vec2 a;
    if (in.pair(v, a)) set_crop_anchor(a);
  } else if (key == "circle") {
    bool b;
    if (in.flag(v, b)) set_circle(b);
  } else {
    return Widget::set_property(key, v, in);
  }
  // A known key counts as handled even when its value cannot be read; the field then keeps its old
  // value.
  return true;
}

}  // namespace cupid
