#pragma once
// A picture stretched as a nine-patch: corners keep their size, edges and centre stretch.
#include <memory>

#include "engine/image.h"
#include "engine/painter.h"
#include "engine/widget.h"

namespace cupid {

class NinePatchRect : public Widget {
 public:
  NinePatchRect();
  std::string_view class_name() const override { return "NinePatch"; }
  void set_image(std::shared_ptr<Image> image);
  void set_patch(const Edges& patch);
  void set_draw_center(bool draw);

  bool set_property(std::string_view key, const Value& value, PropertyReader& reader) override;

 protected:
  bool draws() const override { return image_ != nullptr; }
  void paint(Painter& painter) const override;

 private:
  std::shared_ptr<Image> image_;
  Edges patch_;
  bool draw_center_ = true;
};

}  // namespace cupid
