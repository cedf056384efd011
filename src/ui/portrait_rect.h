#pragma once
// Shows a person: their portrait picture scaled to cover the rectangle and cropped towards
// the upper middle, or, when there is no picture, a figure drawn from their look. Ignores the
// pointer (a press reaches the card or button beneath) and clips to its own rectangle.
#include <memory>
#include <string>
#include <string_view>

#include "core/look.h"
#include "core/person.h"
#include "engine/image.h"
#include "engine/widget.h"
#include "ui/portrait_figure.h"
#include "ui/shape_list.h"

namespace cupid {

class PortraitRect : public Widget {
 public:
  static constexpr const char* CLASS_NAME = "PortraitRect";
  static constexpr double DEFAULT_ZOOM = 1.2;
  static constexpr Vec2 DEFAULT_CROP_ANCHOR{0.5, 0.25};
  // A child of this name in the layout (a stand-in picture for layout authors) is hidden.
  static constexpr const char* EDITOR_PREVIEW = "EditorPreview";

  PortraitRect();
  std::string_view class_name() const override { return CLASS_NAME; }

  // Shows that person: their look (grey hair from 50), their face picture, else their own
  // picture in assets/portraits/<id>.png, else the drawn figure. Nothing happens for none.
  void set_person(const Person* person);
  void set_person(const PersonPtr& person) { set_person(person.get()); }
  // Shows a look that belongs to nobody yet (the setup screen's preview): no age rule and no
  // per-person picture.
  void set_look(std::string_view gender, const Value& look);
  // Shows exactly that picture (the figure when it cannot be loaded), no per-person picture.
  void set_face_path(std::string_view path);

  const std::string& face_path() const { return face_path_; }
  double zoom() const { return zoom_; }
  void set_zoom(double zoom);
  Vec2 crop_anchor() const { return crop_anchor_; }
  // Where the cover crop sits per axis; each value is clamped into [0, 1] when drawing.
  void set_crop_anchor(Vec2 anchor);
  // Clips the drawing to the circle inscribed in the rectangle (round avatars).
  bool circle() const { return circle_; }
  void set_circle(bool circle);

  // What the figure is drawn with, and the gender set_look was given ("" otherwise).
  const FigureStyle& figure_style() const { return style_; }
  const std::string& gender() const { return gender_; }
  // The loaded pictures: from face_path, and the person's own; at most one is set.
  const std::shared_ptr<Image>& face_image() const { return face_image_; }
  const std::shared_ptr<Image>& person_image() const { return person_image_; }
  // The picture drawn (the per-person one first), or nullptr when the figure is drawn.
  const std::shared_ptr<Image>& shown_image() const { return person_image_ ? person_image_ : face_image_; }

  // The drawing for the widget's current size: the covered picture, the figure, or nothing.
  ShapeList drawing() const;
  // Where a picture of size image_size is drawn to cover a widget of size widget_size: scaled
  // by the larger ratio times zoom (at least 0.01), the excess cut by the clamped anchor.
  // Empty when the picture has a side below 1.
  static Rect cover_rect(Vec2 image_size, Vec2 widget_size, double zoom, Vec2 anchor);

  bool set_property(std::string_view key, const Value& value, PropertyReader& reader) override;

 protected:
  void on_ready() override;
  bool draws() const override { return true; }
  void paint(Painter& painter) const override;

 private:
  void apply_look(const Look& look);

  std::string face_path_;
  double zoom_ = DEFAULT_ZOOM;
  Vec2 crop_anchor_ = DEFAULT_CROP_ANCHOR;
  bool circle_ = false;
  FigureStyle style_;
  std::string gender_;
  std::shared_ptr<Image> face_image_;
  std::shared_ptr<Image> person_image_;
};

}  // namespace cupid
