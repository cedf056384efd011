#pragma once
// What the relationship map shows, read from a run, without any pixels: one node per person
// on a ring where each keeps their place from day to day, one edge per pair whose label is
// not "陌生人" (plus the week's exam pair and the pairs of the latest breakthroughs, whatever
// their label), each with its colour, both directions' affection and the strength they give.
#include <optional>
#include <string>
#include <vector>

#include "core/person.h"
#include "engine/color.h"
#include "engine/geometry.h"

namespace cupid {

class Game;

// One person on the ring.
struct RelationNode {
  PersonPtr person;
  // The place on the ring: handed out in order of arrival and never taken back.
  int slot = 0;
};

// One pair, a before b in roster order.
struct RelationEdge {
  static constexpr double MIN_HALF_WIDTH = 1.5;
  static constexpr double HALF_WIDTH_PER_POINT = 0.09;

  int a = 0;  // node indexes
  int b = 0;
  int aff_ab = 0;  // a towards b
  int aff_ba = 0;  // b towards a
  std::string label;
  Color color;
  bool confirmed = false;
  // This week's exam pair.
  bool exam = false;
  // Named by a "关系突破" row of the latest report (or of today, before its report).
  bool changed = false;
  int changed_day = 0;

  bool lovers() const { return label == "恋人"; }
  bool enemies() const { return label == "仇人"; }
  bool strangers() const { return label == "陌生人"; }
  // Each half of the line shows one direction: the half at a is a's feeling for b.
  double half_width_a() const { return half_width(aff_ab); }
  double half_width_b() const { return half_width(aff_ba); }
  // The line's mean width, growing with the pair's summed affection.
  double width() const { return (half_width_a() + half_width_b()) / 2; }
  static double half_width(int affection);
};

// The week's exam target as the map marks it.
struct RelationExam {
  int a = 0;  // node indexes
  int b = 0;
  int exam_day = 0;
  bool today = false;  // judged at the end of the current day
};

class RelationGraph {
 public:
  // Everything the map shows of the run as it stands.
  static RelationGraph build(const Game& game);

  std::vector<RelationNode> nodes;
  std::vector<RelationEdge> edges;
  std::optional<RelationExam> exam;
  // Places on the ring: the most persons the town may hold, or more when it holds more.
  int capacity = 1;
  int day = 1;

  // The node of a person id, or -1.
  int node_of(const std::string& id) const;
  // The edge of a pair in either order, or nullptr when the pair has none.
  const RelationEdge* edge_between(const std::string& a, const std::string& b) const;
  int changed_count() const;

  // The order in which the places of a ring are handed out: the top first, then each time
  // the middle of the widest run of free places, so a small town is spread round the whole
  // ring and a newcomer moves nobody.
  static std::vector<int> slot_order(int capacity);
  // Every place of the ring on an ellipse of these radii, relative to its centre: evenly
  // spaced along the outline, place 0 at the top, going clockwise.
  static std::vector<Vec2> ring_points(int capacity, Vec2 radii);
};

}  // namespace cupid
