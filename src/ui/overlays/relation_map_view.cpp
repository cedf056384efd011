#include "ui/overlays/relation_map_view.h"

#include <algorithm>

#include "engine/label.h"
#include "engine/layout_loader.h"
#include "engine/panel.h"
#include "platform/text_format.h"
#include "ui/overlays/manual_overlay.h"
#include "ui/overlays/relation_strokes.h"
#include "ui/portrait_rect.h"
#include "ui/ui_theme.h"

namespace cupid {

namespace {

// A bare node when its layout is missing (reported by the loader): the face alone.
constexpr Vec2 BARE_NODE{110, 110};
// Where along a line a chip may sit: the middle first, then ever further out, both ways.
constexpr double CHIP_PLACES[] = {0.5,  0.45, 0.55, 0.4,  0.6,  0.35, 0.65, 0.3, 0.7, 0.26,
                                  0.74, 0.22, 0.78, 0.19, 0.81, 0.16, 0.84, 0.13, 0.87};
// The gap kept between a chip and the bubbles and chips around it.
constexpr double CHIP_GAP = 4;

// Lines stop this far outside a bubble's rim.
constexpr double RIM_GAP = 3;
// How far a line may bow towards the middle of the ring to pass in front of a third person,
// tried from the least; 0 is the straight line.
constexpr double BOWS[] = {0, 40, 80, 120, 160, 200, 250, 300, 360};
// Room kept between a line and the box of a person it passes.
constexpr double PASSING_GAP = 2;
// Extra width of the halos around the marked pairs, and their colours.
constexpr double EXAM_HALO = 20;
constexpr double NEW_HALO = 14;
const Color EXAM_HALO_COLOR = UiTheme::YELLOW_DEEP.with_alpha(0.3);
constexpr double NEW_HALO_ALPHA = 0.3;

std::unique_ptr<Widget> bare_node() {
  auto node = std::make_unique<Widget>();
  node->set_custom_minimum_size(BARE_NODE);
  PortraitRect& portrait = node->add<PortraitRect>();
  portrait.set_name("Portrait");
  portrait.set_full_rect();
  portrait.set_circle(true);
  return node;
}

Rect centred_rect(Vec2 centre, Vec2 size) { return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y}; }

double overlap_area(const Rect& a, const Rect& b) {
  const Rect r = a.intersected(b);
  return r.w * r.h;
}

}  // namespace

RelationMapView::RelationMapView() { set_mouse_filter(MouseFilter::stop); }

void RelationMapView::set_graph(RelationGraph graph) {
  graph_ = std::move(graph);
  hovered_ = -1;
  build_children();
  queue_layout();
  queue_repaint();
}

void RelationMapView::build_children() {
  remove_all_children();
  nodes_.clear();
  chips_.clear();
  for (const RelationNode& n : graph_.nodes) {
    std::unique_ptr<Widget> node = LayoutLoader().load(NODE_LAYOUT);
    if (node) {
      if (auto* portrait = node->find<PortraitRect>("Portrait")) portrait->set_person(n.person);
      if (auto* name = node->find<Label>("NameLabel")) name->set_text(n.person->display_name());
      if (auto* ring = node->find<Panel>("Ring"); ring != nullptr && n.person->is_player) {
        BoxStyle style = ring->style();
        style.border_color = ManualOverlay::PLAYER_BORDER;
        ring->set_style(style);
      }
    } else {
      node = bare_node();
      node->find<PortraitRect>("Portrait")->set_person(n.person);
    }
    UiTheme::set_subtree_mouse_ignore(*node);
    nodes_.push_back(&add_child(std::move(node)));
  }
  for (size_t e = 0; e < graph_.edges.size(); ++e) {
    const RelationEdge& edge = graph_.edges[e];
    if (edge.exam && graph_.exam) {
      const std::string text =
          graph_.exam->today ? EXAM_TODAY_CHIP : fill(EXAM_CHIP_FORMAT, {std::to_string(graph_.exam->exam_day)});
      add_chip(static_cast<int>(e), EXAM_CHIP_LAYOUT, text);
    }
  }
  for (size_t e = 0; e < graph_.edges.size(); ++e) {
    if (graph_.edges[e].changed) add_chip(static_cast<int>(e), NEW_CHIP_LAYOUT, NEW_CHIP_TEXT);
  }
  // The bubble's place in a node, from the layout's ring.
  bubble_offset_ = BARE_NODE * 0.5;
  bubble_radius_ = std::min(BARE_NODE.x, BARE_NODE.y) / 2;
  if (!nodes_.empty()) {
    const Widget& node = *nodes_.front();
    if (const Widget* ring = node.find_node("Ring")) {
      const Rect r = anchored_rect(*ring, node.minimum_size());
      bubble_offset_ = {r.x + r.w / 2, r.y + r.h / 2};
      bubble_radius_ = std::min(r.w, r.h) / 2;
    } else {
      bubble_offset_ = node.minimum_size() * 0.5;
      bubble_radius_ = std::min(node.minimum_size().x, node.minimum_size().y) / 2;
    }
  }
}

void RelationMapView::add_chip(int edge, const char* layout, const std::string& text) {
  std::unique_ptr<Widget> chip = LayoutLoader().load(layout);
  if (!chip) return;
  if (auto* label = chip->find<Label>("ChipLabel")) label->set_text(text);
  UiTheme::set_subtree_mouse_ignore(*chip);
  chips_.push_back({edge, &add_child(std::move(chip))});
}

void RelationMapView::layout_children() {
  const Vec2 s = size();
  centers_.assign(nodes_.size(), {});
  if (!nodes_.empty()) {
    const Vec2 node_size = nodes_.front()->minimum_size();
    // The outermost bubbles and their names just fit: the ring's centre sits lower by what
    // the names take below the bubbles.
    const Vec2 radii{std::max(0.0, (s.x - 2 * PAD - node_size.x) / 2), std::max(0.0, (s.y - 2 * PAD - node_size.y) / 2)};
    const Vec2 centre{s.x / 2, PAD + bubble_offset_.y + radii.y};
    ring_centre_ = centre;
    const std::vector<Vec2> ring = RelationGraph::ring_points(graph_.capacity, radii);
    for (size_t i = 0; i < nodes_.size(); ++i) {
      const int slot = std::clamp(graph_.nodes[i].slot, 0, std::max(0, graph_.capacity - 1));
      centers_[i] = centre + (slot < static_cast<int>(ring.size()) ? ring[slot] : Vec2{});
      const Vec2 at = centers_[i] - bubble_offset_;
      place(*nodes_[i], {at.x, at.y, node_size.x, node_size.y});
    }
  }
  route_edges();
  place_chips();
  queue_repaint();
}

void RelationMapView::route_edges() {
  paths_.assign(graph_.edges.size(), {});
  const double trim = bubble_radius_ + RIM_GAP;
  for (size_t e = 0; e < graph_.edges.size(); ++e) {
    const RelationEdge& edge = graph_.edges[e];
    const Vec2 a = node_center(edge.a);
    const Vec2 b = node_center(edge.b);
    const Vec2 mid = (a + b) * 0.5;
    // Towards the middle of the ring, square to the line.
    Vec2 normal{-(b - a).y, (b - a).x};
    const double n = normal.length();
    if (n > 0) normal = normal * (1 / n);
    const Vec2 in = ring_centre_ - mid;
    if (normal.x * in.x + normal.y * in.y < 0) normal = normal * -1;
    RelationEdgePath path;
    for (double bow : BOWS) {
      // A quadratic curve's middle moves half as far as its control point.
      path = bow == 0 ? RelationEdgePath::straight(a, b, trim)
                      : RelationEdgePath::curved(a, mid + normal * (2 * bow), b, trim);
      if (path_is_clear(path, edge.a, edge.b)) break;
    }
    paths_[e] = std::move(path);
  }
}

bool RelationMapView::path_is_clear(const RelationEdgePath& path, int a, int b) const {
  for (size_t i = 0; i < nodes_.size(); ++i) {
    if (static_cast<int>(i) == a || static_cast<int>(i) == b) continue;
    if (path.hits(nodes_[i]->rect().grown(PASSING_GAP, PASSING_GAP, PASSING_GAP, PASSING_GAP))) return false;
  }
  return true;
}

void RelationMapView::place_chips() {
  std::vector<Rect> taken;
  for (Widget* node : nodes_) taken.push_back(node->rect().grown(CHIP_GAP, CHIP_GAP, CHIP_GAP, CHIP_GAP));
  for (size_t e = 0; e < graph_.edges.size(); ++e) {
    if (!UiTheme::relation_look(graph_.edges[e].label).heart) continue;
    taken.push_back(centred_rect(edge_path(static_cast<int>(e)).at(0.5), {HEART_SIZE, HEART_SIZE}));
  }
  const Rect bounds{0, 0, size().x, size().y};
  for (Chip& chip : chips_) {
    const Vec2 chip_size = chip.widget->minimum_size();
    const RelationEdgePath& path = edge_path(chip.edge);
    // Never on a bubble or another chip if it can help it; then on as few other lines as it
    // can, since a chip on a crossing could be read as the other line's.
    Rect best;
    std::pair<double, int> best_cost{-1, 0};
    for (double t : CHIP_PLACES) {
      Rect r = centred_rect(path.at(t), chip_size);
      r.x = std::clamp(r.x, 0.0, std::max(0.0, bounds.w - r.w));
      r.y = std::clamp(r.y, 0.0, std::max(0.0, bounds.h - r.h));
      std::pair<double, int> cost{0, 0};
      for (const Rect& other : taken) cost.first += overlap_area(r, other);
      for (size_t other = 0; other < graph_.edges.size(); ++other) {
        if (static_cast<int>(other) == chip.edge) continue;
        if (edge_path(static_cast<int>(other)).hits(r)) ++cost.second;
      }
      if (best_cost.first < 0 || cost < best_cost) {
        best = r;
        best_cost = cost;
      }
      if (cost == std::pair<double, int>{0, 0}) break;
    }
    place(*chip.widget, best);
    taken.push_back(best.grown(CHIP_GAP, CHIP_GAP, CHIP_GAP, CHIP_GAP));
  }
}

Vec2 RelationMapView::node_center(int node) const {
  if (node < 0 || node >= static_cast<int>(centers_.size())) return {};
  return centers_[node];
}

Widget* RelationMapView::node_widget(int node) const {
  if (node < 0 || node >= static_cast<int>(nodes_.size())) return nullptr;
  return nodes_[node];
}

const RelationEdgePath& RelationMapView::edge_path(int edge) const {
  static const RelationEdgePath none;
  if (edge < 0 || edge >= static_cast<int>(paths_.size())) return none;
  return paths_[edge];
}

int RelationMapView::node_at(Vec2 local) const {
  // The topmost first, as drawn.
  for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
    if ((local - centers_[i]).length() <= bubble_radius_ || nodes_[i]->rect().contains(local)) return i;
  }
  return -1;
}

int RelationMapView::edge_at(Vec2 local) const {
  int best = -1;
  double best_distance = 0;
  for (size_t e = 0; e < graph_.edges.size(); ++e) {
    const RelationEdge& edge = graph_.edges[e];
    const double reach = std::max(EDGE_SLACK, std::max(edge.half_width_a(), edge.half_width_b()) / 2 + 4);
    const double d = edge_path(static_cast<int>(e)).distance_to(local);
    if (d <= reach && (best < 0 || d < best_distance)) {
      best = static_cast<int>(e);
      best_distance = d;
    }
  }
  return best;
}

void RelationMapView::set_hovered_node(int node) {
  if (node < -1 || node >= static_cast<int>(nodes_.size())) node = -1;
  if (node == hovered_) return;
  hovered_ = node;
  apply_dimming();
  queue_repaint();
}

bool RelationMapView::edge_dimmed(int edge) const {
  if (hovered_ < 0 || edge < 0 || edge >= static_cast<int>(graph_.edges.size())) return false;
  return graph_.edges[edge].a != hovered_ && graph_.edges[edge].b != hovered_;
}

bool RelationMapView::lit(int node) const {
  if (hovered_ < 0 || node == hovered_) return true;
  for (size_t e = 0; e < graph_.edges.size(); ++e) {
    const RelationEdge& edge = graph_.edges[e];
    if (!edge_dimmed(static_cast<int>(e)) && (edge.a == node || edge.b == node)) return true;
  }
  return false;
}

void RelationMapView::apply_dimming() {
  for (size_t i = 0; i < nodes_.size(); ++i) nodes_[i]->set_opacity(lit(static_cast<int>(i)) ? 1.0 : NODE_DIMMED);
  for (const Chip& chip : chips_) chip.widget->set_opacity(edge_dimmed(chip.edge) ? NODE_DIMMED : 1.0);
}

void RelationMapView::on_hover_changed() {
  if (!hovered()) set_hovered_node(-1);
}

void RelationMapView::on_pointer(PointerEvent& event) {
  event.accept();
  if (event.kind == PointerKind::motion) {
    const int node = node_at(event.local);
    if (!event.touch) set_hovered_node(node);
    set_cursor_shape(node >= 0 || edge_at(event.local) >= 0 ? CursorShape::pointing_hand : CursorShape::arrow);
    return;
  }
  if (event.is_press(BUTTON_LEFT)) {
    pressing_ = true;
    pressed_node_ = node_at(event.local);
    pressed_edge_ = pressed_node_ < 0 ? edge_at(event.local) : -1;
    return;
  }
  if (!event.is_release(BUTTON_LEFT) || !pressing_) return;
  pressing_ = false;
  const int node = node_at(event.local);
  const int edge = node < 0 ? edge_at(event.local) : -1;
  if (pressed_node_ >= 0 && node == pressed_node_) {
    // A copy: the handler may rebuild the map.
    const PersonPtr person = graph_.nodes[node].person;
    person_pressed.emit(person);
  } else if (pressed_edge_ >= 0 && edge == pressed_edge_) {
    edge_pressed.emit(edge, event.local);
  } else if (pressed_node_ < 0 && pressed_edge_ < 0 && node < 0 && edge < 0) {
    background_pressed.emit();
  }
}

std::vector<int> RelationMapView::paint_order() const {
  // Weak lines first, the strong over them, the marked pairs and the hovered person's on top.
  std::vector<int> order(graph_.edges.size());
  for (size_t e = 0; e < order.size(); ++e) order[e] = static_cast<int>(e);
  auto rank = [this](int e) {
    const RelationEdge& edge = graph_.edges[e];
    const int marked = edge.exam || edge.changed ? 1 : 0;
    const int lit_now = hovered_ >= 0 && !edge_dimmed(e) ? 2 : 0;
    return std::make_pair(lit_now + marked, edge.aff_ab + edge.aff_ba);
  };
  std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return rank(x) < rank(y); });
  return order;
}

void RelationMapView::paint(Painter& painter) const {
  using namespace relation_strokes;
  const std::vector<int> order = paint_order();
  for (int e : order) {
    const RelationEdge& edge = graph_.edges[e];
    if (edge_dimmed(e) || (!edge.exam && !edge.changed)) continue;
    const std::vector<Vec2>& points = edge_path(e).points;
    const double base = std::max(edge.half_width_a(), edge.half_width_b());
    if (edge.exam) halo(painter, points, base + EXAM_HALO, EXAM_HALO_COLOR);
    if (edge.changed) halo(painter, points, base + NEW_HALO, edge.color.with_alpha(NEW_HALO_ALPHA));
  }
  for (int e : order) {
    const RelationEdge& edge = graph_.edges[e];
    const RelationEdgePath& path = edge_path(e);
    // The label's own look, whatever marks the pair: the halo and chip tell the marks.
    const UiTheme::RelationLook& look = UiTheme::relation_look(edge.label);
    const Color color = edge_dimmed(e) ? edge.color.with_alpha(DIMMED) : edge.color;
    // The half at each end is that person's feeling for the other.
    line(painter, path.part(0, 0.5), edge.half_width_a(), color, look.stroke, true);
    line(painter, path.part(0.5, 1), edge.half_width_b(), color, look.stroke, true);
    if (look.heart) heart(painter, path.at(0.5), HEART_SIZE, color);
  }
}

}  // namespace cupid
