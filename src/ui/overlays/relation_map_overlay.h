#pragma once
// The relationship map: the whole town at a glance, opened from the HUD beside the handbook
// and from the handbook itself. A press on a person opens their detail on top; a press on a
// line shows a small card with both names, both affections, the label and whether the pair
// is confirmed. Closed by its button or by a press outside the card. It reads the game once,
// when created; the game must outlive it.
#include <memory>
#include <vector>

#include "core/game.h"
#include "ui/overlays/overlay_base.h"
#include "ui/overlays/relation_map_view.h"

namespace cupid {

class RelationMapOverlay : public OverlayBase {
 public:
  static constexpr const char* CLASS_NAME = "RelationMapOverlay";
  static constexpr const char* LAYOUT = "scenes/overlays/overlays_relation_map.json";
  // The edge card keeps this far from the pressed point and from the map's edges.
  static constexpr double CARD_OFFSET = 18;
  std::string_view class_name() const override { return CLASS_NAME; }

  // The map of that run as it stands.
  static std::unique_ptr<RelationMapOverlay> create(const Game& game);
  // Lays a new map over whatever shows `over` (the handbook, from its button), above it.
  static RelationMapOverlay* open_over(Widget& over, const Game& game);

  RelationMapView* view() const;
  // The card of an edge beside a point of the map (view coordinates); -1 hides it.
  void show_edge_card(int edge, Vec2 at);
  int shown_edge() const { return shown_edge_; }
  // The person's detail, laid over the map.
  void open_person(const PersonPtr& person);

 private:
  void show_graph(const RelationGraph& graph);
  void fill_edge_card(const RelationEdge& edge) const;

  const Game* game_ = nullptr;
  int shown_edge_ = -1;
  std::vector<Connection> links_;
};

}  // namespace cupid
