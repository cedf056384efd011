#pragma once
// The relationship map itself: the town's persons as portrait bubbles on a ring, and between
// them the lines of a RelationGraph, each half as strong as one direction's affection. Marks
// the exam pair and the latest breakthroughs with a halo and a chip; hovering a person lights
// their lines and dims the rest. The lines are one cached drawing, repainted only when the
// graph, the size or the hovered person changes.
#include <vector>

#include "engine/widget.h"
#include "ui/overlays/relation_edge_path.h"
#include "ui/overlays/relation_graph.h"

namespace cupid {

class RelationMapView : public Widget {
 public:
  static constexpr const char* CLASS_NAME = "RelationMapView";
  static constexpr const char* NODE_LAYOUT = "scenes/ui_parts/relation_map_node.json";
  static constexpr const char* NEW_CHIP_LAYOUT = "scenes/ui_parts/relation_map_new_chip.json";
  static constexpr const char* EXAM_CHIP_LAYOUT = "scenes/ui_parts/relation_map_exam_chip.json";
  static constexpr const char* NEW_CHIP_TEXT = "新";
  static constexpr const char* EXAM_CHIP_FORMAT = "考核 · 第%d天";
  static constexpr const char* EXAM_TODAY_CHIP = "今晚考核";
  // Room kept between the ring's outermost bubbles and the view's edges.
  static constexpr double PAD = 6;
  // A press this close to a line takes it, however thin the line.
  static constexpr double EDGE_SLACK = 14;
  static constexpr double HEART_SIZE = 28;
  static constexpr double DIMMED = 0.13;
  static constexpr double NODE_DIMMED = 0.38;

  RelationMapView();
  std::string_view class_name() const override { return CLASS_NAME; }

  // Shows a graph: builds a bubble per node and a chip per mark, and lays them out.
  void set_graph(RelationGraph graph);
  const RelationGraph& graph() const { return graph_; }

  // A press and release on a person's bubble.
  Signal<const PersonPtr&> person_pressed;
  // A press and release on a line: the edge's index and where, in the view's coordinates.
  Signal<int, Vec2> edge_pressed;
  // A press and release on neither.
  Signal<> background_pressed;

  // What lies at a point of the view (a bubble before the lines under it), or -1.
  int node_at(Vec2 local) const;
  int edge_at(Vec2 local) const;
  // As of the last layout, in the view's coordinates.
  Vec2 node_center(int node) const;
  double bubble_radius() const { return bubble_radius_; }
  // An edge's line as drawn, from rim to rim (empty for no such edge).
  const RelationEdgePath& edge_path(int edge) const;
  Widget* node_widget(int node) const;
  // The chips on the map, with the edge each marks.
  struct Chip {
    int edge = 0;
    Widget* widget = nullptr;
  };
  const std::vector<Chip>& chips() const { return chips_; }

  // The person whose lines are lit (-1: none); the pointer sets it.
  int hovered_node() const { return hovered_; }
  void set_hovered_node(int node);
  // Whether a line is drawn dimmed because another person is hovered.
  bool edge_dimmed(int edge) const;

 protected:
  bool draws() const override { return true; }
  void paint(Painter& painter) const override;
  void on_pointer(PointerEvent& event) override;
  void on_hover_changed() override;
  void layout_children() override;

 private:
  void build_children();
  void route_edges();
  // The other persons' boxes a line must not pass behind.
  bool path_is_clear(const RelationEdgePath& path, int a, int b) const;
  void add_chip(int edge, const char* layout, const std::string& text);
  void place_chips();
  void apply_dimming();
  bool lit(int node) const;
  std::vector<int> paint_order() const;

  RelationGraph graph_;
  std::vector<Widget*> nodes_;
  std::vector<Vec2> centers_;
  Vec2 ring_centre_;
  std::vector<RelationEdgePath> paths_;
  std::vector<Chip> chips_;
  // Where a bubble's centre sits in its node widget, and its radius.
  Vec2 bubble_offset_;
  double bubble_radius_ = 0;
  int hovered_ = -1;
  int pressed_node_ = -1;
  int pressed_edge_ = -1;
  bool pressing_ = false;
};

}  // namespace cupid
