#pragma once
// The small round avatar on the event tags of the town map: a white disc with the diameter
// of the smaller side, and over it a PortraitRect named Portrait from the layout. Ignores the
// pointer, so a press on it reaches the tag beneath.
#include <algorithm>
#include <memory>

#include "core/person.h"
#include "engine/widget.h"

namespace cupid {

class PortraitRect;

class AvatarBubble : public Widget {
 public:
  static constexpr const char* CLASS_NAME = "AvatarBubble";
  static constexpr const char* LAYOUT = "scenes/ui_parts/avatar_bubble.json";
  static constexpr const char* PORTRAIT = "Portrait";

  AvatarBubble();
  std::string_view class_name() const override { return CLASS_NAME; }

  // A bubble built from its layout. When the layout cannot be loaded (reported), a bare
  // bubble with its own portrait, so the tags still show faces.
  static std::unique_ptr<AvatarBubble> create();

  // Shows the person in the portrait (nothing happens for none).
  void set_person(const Person* person);
  void set_person(const PersonPtr& person) { set_person(person.get()); }

  // The portrait of the layout, or nullptr when it has none (reported).
  PortraitRect* portrait() const;
  // The white disc behind the portrait, in the bubble's coordinates.
  Vec2 disc_center() const { return size() * 0.5; }
  double disc_radius() const { return std::min(size().x, size().y) / 2; }

 protected:
  bool draws() const override { return true; }
  void paint(Painter& painter) const override;
};

}  // namespace cupid
