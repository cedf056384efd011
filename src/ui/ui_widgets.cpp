#include "ui/ui_widgets.h"

#include "engine/widget_registry.h"
#include "ui/avatar_bubble.h"
#include "ui/ending_screen.h"
#include "ui/event_tag.h"
#include "ui/long_press_button.h"
#include "ui/overlays/ending_collection_overlay.h"
#include "ui/overlays/gameinfo_overlay.h"
#include "ui/overlays/info_overlay.h"
#include "ui/overlays/overlay_base.h"
#include "ui/portrait_rect.h"
#include "ui/town_background.h"

namespace cupid {

void register_ui_widgets(WidgetRegistry& registry) {
  registry.add<LongPressButton>(LongPressButton::CLASS_NAME);
  registry.add<EventTag>(EventTag::CLASS_NAME);
  registry.add<PortraitRect>(PortraitRect::CLASS_NAME);
  registry.add<AvatarBubble>(AvatarBubble::CLASS_NAME);
  registry.add<TownBackground>(TownBackground::CLASS_NAME);
  registry.add<OverlayBase>(OverlayBase::CLASS_NAME);
  registry.add<InfoOverlay>(InfoOverlay::CLASS_NAME);
  registry.add<GameInfoOverlay>(GameInfoOverlay::CLASS_NAME);
  registry.add<EndingScreen>(EndingScreen::CLASS_NAME);
  registry.add<EndingCollectionOverlay>(EndingCollectionOverlay::CLASS_NAME);
}

void register_ui_widgets() { register_ui_widgets(WidgetRegistry::shared()); }

}  // namespace cupid
