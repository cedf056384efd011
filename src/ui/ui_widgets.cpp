/*
 * Fills a WidgetRegistry with the widget types of the ui layer, each under the CLASS_NAME its own
 * class declares, so that a class name in a layout can lead to the matching type. The overload
 * without a parameter passes the shared registry to the one that takes a registry, which keeps the
 * list of types in one place. Each header is needed in full, because reading CLASS_NAME requires
 * the complete class.
 */
#include "ui/ui_widgets.h"

#include "engine/widget_registry.h"
#include "ui/avatar_bubble.h"
#include "ui/ending_screen.h"
#include "ui/event_tag.h"
#include "ui/game_screen.h"
#include "ui/hand_edge_hint.h"
#include "ui/hand_split.h"
#include "ui/hand_strip.h"
#include "ui/long_press_button.h"
#include "ui/overlays/ending_collection_overlay.h"
#include "ui/overlays/exam_overlay.h"
#include "ui/overlays/gameinfo_overlay.h"
#include "ui/overlays/info_overlay.h"
#include "ui/overlays/pause_overlay.h"
#include "ui/overlays/settings_overlay.h"
#include "ui/overlays/intro_team_overlay.h"
#include "ui/overlays/join_overlay.h"
#include "ui/overlays/log_item.h"
#include "ui/overlays/manual_overlay.h"
#include "ui/overlays/overlay_base.h"
#include "ui/overlays/person_detail_overlay.h"
#include "ui/overlays/relation_item.h"
#include "ui/overlays/relation_map_overlay.h"
#include "ui/overlays/relation_map_view.h"
#include "ui/overlays/relation_swatch.h"
#include "ui/overlays/settlement_overlay.h"
#include "ui/overlays/skit_overlay.h"
#include "ui/portrait_rect.h"
#include "ui/setup_screen.h"
#include "ui/slot_box.h"
#include "ui/slot_row.h"
#include "ui/sliding_panel.h"
#include "ui/start_screen.h"
#include "ui/town_background.h"

namespace cupid {

// Works on whichever registry it is given, so a caller can fill one of its own. A new widget needs
// its header included above and a line here; without that line this function leaves its name
// unknown to the registry. Type and name come from the same class on each line: a mixed pair could
// still compile and would tie a name to the wrong widget.
void register_ui_widgets(WidgetRegistry& registry) {
  registry.add<StartScreen>(StartScreen::CLASS_NAME);
  registry.add<SetupScreen>(SetupScreen::CLASS_NAME);
  registry.add<LongPressButton>(LongPressButton::CLASS_NAME);
  registry.add<EventTag>(EventTag::CLASS_NAME);
  registry.add<PortraitRect>(PortraitRect::CLASS_NAME);
  registry.add<HandEdgeHint>(HandEdgeHint::CLASS_NAME);
  registry.add<HandStrip>(HandStrip::CLASS_NAME);
  registry.add<HandSplit>(HandSplit::CLASS_NAME);
  registry.add<SlidingPanel>(SlidingPanel::CLASS_NAME);
  registry.add<AvatarBubble>(AvatarBubble::CLASS_NAME);
  registry.add<TownBackground>(TownBackground::CLASS_NAME);
  // Registered in its own right, so a layout can name it directly.
  registry.add<OverlayBase>(OverlayBase::CLASS_NAME);
  registry.add<InfoOverlay>(InfoOverlay::CLASS_NAME);
  registry.add<PauseOverlay>(PauseOverlay::CLASS_NAME);
  registry.add<SettingsOverlay>(SettingsOverlay::CLASS_NAME);
  registry.add<GameInfoOverlay>(GameInfoOverlay::CLASS_NAME);
  registry.add<SettlementOverlay>(SettlementOverlay::CLASS_NAME);
  registry.add<LogItem>(LogItem::CLASS_NAME);
  registry.add<ExamOverlay>(ExamOverlay::CLASS_NAME);
  registry.add<JoinOverlay>(JoinOverlay::CLASS_NAME);
  registry.add<IntroTeamOverlay>(IntroTeamOverlay::CLASS_NAME);
  registry.add<SkitOverlay>(SkitOverlay::CLASS_NAME);
  registry.add<ManualOverlay>(ManualOverlay::CLASS_NAME);
  registry.add<PersonDetailOverlay>(PersonDetailOverlay::CLASS_NAME);
  registry.add<RelationItem>(RelationItem::CLASS_NAME);
  registry.add<RelationMapOverlay>(RelationMapOverlay::CLASS_NAME);
  registry.add<RelationMapView>(RelationMapView::CLASS_NAME);
  registry.add<RelationSwatch>(RelationSwatch::CLASS_NAME);
  registry.add<EndingScreen>(EndingScreen::CLASS_NAME);
  registry.add<EndingCollectionOverlay>(EndingCollectionOverlay::CLASS_NAME);
  registry.add<GameScreen>(GameScreen::CLASS_NAME);
  registry.add<SlotRow>(SlotRow::CLASS_NAME);
  registry.add<SlotBox>(SlotBox::CLASS_NAME);
}

// The argument selects the overload above, so this does not call itself.
void register_ui_widgets() { register_ui_widgets(WidgetRegistry::shared()); }

}  // namespace cupid
