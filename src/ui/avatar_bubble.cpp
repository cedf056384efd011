/*
 * Builds the bubble from its layout, or assembles a bare one by hand when that yields no
 * AvatarBubble, and paints the disc. Both routes name the portrait alike, so later lookups by name
 * work for either.
 */
#include "ui/avatar_bubble.h"

#include "engine/layout_loader.h"
#include "engine/painter.h"
#include "engine/widget_registry.h"
#include "platform/dev_log.h"
#include "platform/text_format.h"
#include "ui/portrait_rect.h"
#include "ui/ui_widgets.h"

namespace cupid {

namespace {

constexpr const char* NOT_A_BUBBLE = "layout %s: the root is not an AvatarBubble";
const Color BUBBLE_WHITE = Color::rgb(1, 1, 1);

}  // namespace

AvatarBubble::AvatarBubble() { set_mouse_filter(MouseFilter::ignore); }

std::unique_ptr<AvatarBubble> AvatarBubble::create() {
  if (!WidgetRegistry::shared().has(CLASS_NAME)) register_ui_widgets();
  std::unique_ptr<Widget> root = LayoutLoader().load(LAYOUT);
  if (auto* bubble = dynamic_cast<AvatarBubble*>(root.get())) {
    // Ownership moves only once the cast has succeeded; a root of another class stays with its
    // pointer and is freed on return.
    root.release();
    return std::unique_ptr<AvatarBubble>(bubble);
  }
  if (root) devlog::error(fill(NOT_A_BUBBLE, {LAYOUT}));  // an unreadable layout is reported by the loader
  auto bare = std::make_unique<AvatarBubble>();
  PortraitRect& portrait = bare->add<PortraitRect>();
  portrait.set_name(PORTRAIT);
  portrait.set_full_rect(2);
  portrait.set_circle(true);
  return bare;
}

PortraitRect* AvatarBubble::portrait() const { return find<PortraitRect>(PORTRAIT); }

void AvatarBubble::set_person(const Person* person) {
  if (!person) return;
  if (PortraitRect* p = portrait()) p->set_person(person);
}

void AvatarBubble::paint(Painter& painter) const {
  // A 40 by 30 bubble gets radius 15; one without area draws nothing.
  const double r = disc_radius();
  if (r > 0) painter.fill_disc(disc_center(), r, BUBBLE_WHITE);
}

}  // namespace cupid
