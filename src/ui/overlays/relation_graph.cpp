#include "ui/overlays/relation_graph.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "core/game.h"
#include "ui/ui_theme.h"

namespace cupid {

namespace {

constexpr const char* REL_KIND = "rel";
// The ellipse is walked in this many steps to space the places evenly along it.
constexpr int OUTLINE_STEPS = 720;

// The pairs named by the breakthrough lines of the latest report and of today so far, by
// pair key, with the day they were logged. The report the player read this morning was the
// settlement of yesterday; today's rows join it once anything changes before tonight's.
std::map<std::string, int> latest_breakthroughs(const Game& game) {
  std::map<std::string, int> out;
  for (const Value& entry : game.event_log) {
    if (text_of(entry, "kind") != REL_KIND) continue;
    const int day = int_of(entry, "day", 1);
    if (day < game.day - 1) continue;
    const Value& pids = list_of(entry, "pids");
    if (pids.size() != 2) continue;
    const std::string a = to_text(pids[0]);
    const std::string b = to_text(pids[1]);
    if (a == b || !game.person_by_id(a) || !game.person_by_id(b)) continue;
    int& seen = out[Game::_pkey(a, b)];
    seen = std::max(seen, day);
  }
  return out;
}

// The first exam not yet past whose two persons are still in town.
std::optional<RelationExam> week_exam(const Game& game, const RelationGraph& graph) {
  for (const ExamPtr& exam : game.exams) {
    if (!exam || exam->exam_day < game.day) continue;
    const int a = graph.node_of(exam->a_id);
    const int b = graph.node_of(exam->b_id);
    if (a < 0 || b < 0 || a == b) continue;
    return RelationExam{std::min(a, b), std::max(a, b), exam->exam_day, exam->exam_day == game.day};
  }
  return std::nullopt;
}

}  // namespace

double RelationEdge::half_width(int affection) {
  return MIN_HALF_WIDTH + HALF_WIDTH_PER_POINT * std::clamp(affection, 0, 100);
}

RelationGraph RelationGraph::build(const Game& game) {
  RelationGraph graph;
  graph.day = game.day;
  const int roster = static_cast<int>(game.persons.size());
  graph.capacity = std::max({1, game.config().b_int("max_roster", 8), roster});
  const std::vector<int> order = slot_order(graph.capacity);
  for (int i = 0; i < roster; ++i) {
    if (game.persons[i]) graph.nodes.push_back({game.persons[i], order[graph.nodes.size()]});
  }
  graph.exam = week_exam(game, graph);
  const std::map<std::string, int> changed = latest_breakthroughs(game);

  const int count = static_cast<int>(graph.nodes.size());
  for (int i = 0; i < count; ++i) {
    for (int j = i + 1; j < count; ++j) {
      const std::string& a = graph.nodes[i].person->id;
      const std::string& b = graph.nodes[j].person->id;
      RelationEdge edge;
      edge.a = i;
      edge.b = j;
      edge.label = game.pair_label(a, b);
      edge.exam = graph.exam && graph.exam->a == i && graph.exam->b == j;
      if (auto it = changed.find(Game::_pkey(a, b)); it != changed.end()) {
        edge.changed = true;
        edge.changed_day = it->second;
      }
      if (edge.strangers() && !edge.exam && !edge.changed) continue;
      edge.aff_ab = game.get_aff(a, b);
      edge.aff_ba = game.get_aff(b, a);
      edge.color = UiTheme::relationship_color(edge.label);
      edge.confirmed = game.is_confirmed_pair(a, b);
      graph.edges.push_back(std::move(edge));
    }
  }
  return graph;
}

int RelationGraph::node_of(const std::string& id) const {
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].person->id == id) return static_cast<int>(i);
  }
  return -1;
}

const RelationEdge* RelationGraph::edge_between(const std::string& a, const std::string& b) const {
  const int i = node_of(a);
  const int j = node_of(b);
  for (const RelationEdge& e : edges) {
    if ((e.a == i && e.b == j) || (e.a == j && e.b == i)) return &e;
  }
  return nullptr;
}

int RelationGraph::changed_count() const {
  return static_cast<int>(std::count_if(edges.begin(), edges.end(), [](const RelationEdge& e) { return e.changed; }));
}

std::vector<int> RelationGraph::slot_order(int capacity) {
  std::vector<int> order;
  if (capacity <= 0) return order;
  std::vector<int> taken{0};  // kept sorted
  order.push_back(0);
  while (static_cast<int>(order.size()) < capacity) {
    // The middle of the widest run of free places (the first of equals), round the ring.
    int best_from = 0;
    int best_length = 0;
    for (size_t i = 0; i < taken.size(); ++i) {
      const int from = taken[i];
      const int to = i + 1 < taken.size() ? taken[i + 1] : taken.front() + capacity;
      if (to - from > best_length) {
        best_length = to - from;
        best_from = from;
      }
    }
    const int slot = (best_from + best_length / 2) % capacity;
    order.push_back(slot);
    taken.insert(std::upper_bound(taken.begin(), taken.end(), slot), slot);
  }
  return order;
}

std::vector<Vec2> RelationGraph::ring_points(int capacity, Vec2 radii) {
  std::vector<Vec2> points;
  if (capacity <= 0) return points;
  // From the top, clockwise on screen (y grows downward).
  auto at = [&](double t) {
    const double angle = -std::numbers::pi / 2 + 2 * std::numbers::pi * t;
    return Vec2{radii.x * std::cos(angle), radii.y * std::sin(angle)};
  };
  std::vector<double> length(OUTLINE_STEPS + 1, 0.0);
  for (int k = 1; k <= OUTLINE_STEPS; ++k) {
    length[k] = length[k - 1] + (at(double(k) / OUTLINE_STEPS) - at(double(k - 1) / OUTLINE_STEPS)).length();
  }
  const double total = length.back();
  int k = 0;
  for (int slot = 0; slot < capacity; ++slot) {
    const double want = total * slot / capacity;
    while (k < OUTLINE_STEPS && length[k + 1] < want) ++k;
    const double span = length[k + 1] - length[k];
    const double f = span > 0 ? std::clamp((want - length[k]) / span, 0.0, 1.0) : 0.0;
    points.push_back(at((k + f) / OUTLINE_STEPS));
  }
  return points;
}

}  // namespace cupid
