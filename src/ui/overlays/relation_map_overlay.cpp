/*
 * Fills the map's layout from one reading of the run and answers the presses made on it. Creation
 * connects the close button and the map's signals, then builds the graph and hands it to the view,
 * which keeps its own copy. The edge card reads that copy back, so an edge number is an index into
 * the view's edges. A pressed line shows the card; a press on the background, a resize or opening
 * a person hides it through the same call with -1.
 */
#include "ui/overlays/relation_map_overlay.h"

#include <algorithm>

#include "audio/sfx.h"
#include "engine/button.h"
#include "engine/label.h"
#include "platform/text_format.h"
#include "ui/overlays/person_detail_overlay.h"
#include "ui/overlays/relation_chip.h"
#include "ui/ui_theme.h"

namespace cupid {

namespace {

constexpr const char* DAY_FORMAT = "第%d天";
constexpr const char* EXAM_FORMAT = "本周考核：%s × %s · 第%d天结算";
constexpr const char* EXAM_TODAY_FORMAT = "本周考核：%s × %s · 今晚结算";
constexpr const char* NEWS_FORMAT = "最新关系变化 %d 对";
constexpr const char* PAIR_FORMAT = "%s × %s";
constexpr const char* DIRECTION_FORMAT = "%s → %s";
constexpr const char* CONFIRMED = "已确认为恋人";
constexpr const char* UNCONFIRMED = "尚未确认为恋人";
constexpr const char* NEWS_LINE_FORMAT = "✦ 第%d天的关系变化";
constexpr const char* EXAM_LINE_FORMAT = "✦ 本周考核目标 · 第%d天结算";

void put(const Widget& root, const char* name, const std::string& text) {
  if (auto* label = root.find<Label>(name)) label->set_text(text);
}

std::string shown_name(const RelationGraph& graph, int node) { return graph.nodes[node].person->display_name(); }

}  // namespace

std::unique_ptr<RelationMapOverlay> RelationMapOverlay::create(const Game& game) {
  std::unique_ptr<RelationMapOverlay> overlay = load_layout<RelationMapOverlay>(LAYOUT);
  if (!overlay) overlay = std::make_unique<RelationMapOverlay>();
  // The handlers capture this raw pointer. It stays valid when the unique_ptr is handed on,
  // because the overlay itself does not move.
  RelationMapOverlay* self = overlay.get();
  self->game_ = &game;
  if (auto* close = self->find<Button>("CloseBtn")) {
    self->links_.push_back(close->pressed.connect([self] { self->dismiss(); }));
  }
  self->enable_click_outside_dismiss();
  if (RelationMapView* map = self->view()) {
    self->links_.push_back(map->person_pressed.connect([self](const PersonPtr& p) { self->open_person(p); }));
    self->links_.push_back(map->edge_pressed.connect([self](int edge, Vec2 at) {
      Sfx::splay("click");
      self->show_edge_card(edge, at);
    }));
    self->links_.push_back(map->background_pressed.connect([self] { self->show_edge_card(-1, {}); }));
    // A card placed for the old size could stand off the map.
    self->links_.push_back(map->resized.connect([self] { self->show_edge_card(-1, {}); }));
  }
  self->show_graph(RelationGraph::build(game));
  return overlay;
}

RelationMapOverlay* RelationMapOverlay::open_over(Widget& over, const Game& game) {
  // The map is laid over the parent of `over`, beside it rather than within it; `over` hosts the
  // map itself only when it has no parent.
  Widget* host = over.parent() != nullptr ? over.parent() : &over;
  Sfx::splay("page");
  return show_over(*host, create(game));
}

RelationMapView* RelationMapOverlay::view() const { return find<RelationMapView>("Map"); }

void RelationMapOverlay::show_graph(const RelationGraph& graph) {
  put(*this, "DayLabel", cupid::fill(DAY_FORMAT, {std::to_string(graph.day)}));
  if (Widget* chip = find("ExamChip")) {
    // The chip is switched both ways, so a week without an exam pair hides it and leaves its text
    // untouched.
    chip->set_visible(graph.exam.has_value());
    if (graph.exam) {
      const RelationExam& exam = *graph.exam;
      put(*this, "ExamLabel",
          exam.today ? cupid::fill(EXAM_TODAY_FORMAT, {shown_name(graph, exam.a), shown_name(graph, exam.b)})
                     : cupid::fill(EXAM_FORMAT, {shown_name(graph, exam.a), shown_name(graph, exam.b),
                                                 std::to_string(exam.exam_day)}));
    }
  }
  const int news = graph.changed_count();
  if (Widget* chip = find("NewsChip")) chip->set_visible(news > 0);
  if (news > 0) put(*this, "NewsLabel", cupid::fill(NEWS_FORMAT, {std::to_string(news)}));
  // With fewer than two persons no pair can exist, so the hint stands in for the lines.
  if (Widget* empty = find("EmptyHint")) empty->set_visible(graph.nodes.size() < 2);
  if (RelationMapView* map = view()) map->set_graph(graph);
}

// Needs a map view, which show_edge_card checks before it calls this; the edge must come from that
// view's graph, since its a and b index the nodes there.
void RelationMapOverlay::fill_edge_card(const RelationEdge& edge) const {
  const RelationGraph& graph = view()->graph();
  const std::string a = shown_name(graph, edge.a);
  const std::string b = shown_name(graph, edge.b);
  put(*this, "EdgeTitle", cupid::fill(PAIR_FORMAT, {a, b}));
  put(*this, "EdgeDir0", cupid::fill(DIRECTION_FORMAT, {a, b}));
  put(*this, "EdgeValue0", std::to_string(edge.aff_ab));
  put(*this, "EdgeDir1", cupid::fill(DIRECTION_FORMAT, {b, a}));
  put(*this, "EdgeValue1", std::to_string(edge.aff_ba));
  paint_relation_chip(find("EdgeChip"), find("EdgeChipLabel"), edge.label);
  put(*this, "EdgeConfirmed", edge.confirmed ? CONFIRMED : UNCONFIRMED);
  if (Widget* line = find("EdgeNews")) {
    line->set_visible(edge.changed);
    // Written even for an unchanged pair, whose day means nothing; the line is hidden then.
    put(*this, "EdgeNews", cupid::fill(NEWS_LINE_FORMAT, {std::to_string(edge.changed_day)}));
  }
  if (Widget* line = find("EdgeExam")) {
    line->set_visible(edge.exam && graph.exam);
    if (graph.exam) put(*this, "EdgeExam", cupid::fill(EXAM_LINE_FORMAT, {std::to_string(graph.exam->exam_day)}));
  }
}

void RelationMapOverlay::show_edge_card(int edge, Vec2 at) {
  Widget* card = find("EdgeCard");
  RelationMapView* map = view();
  if (card == nullptr || map == nullptr) return;
  const std::vector<RelationEdge>& edges = map->graph().edges;
  // Any number outside the list hides the card, not just -1, so a stale index cannot read past the
  // edges.
  if (edge < 0 || edge >= static_cast<int>(edges.size())) {
    shown_edge_ = -1;
    card->hide();
    return;
  }
  shown_edge_ = edge;
  // The texts go in before the card is measured below, since its minimum size may depend on them.
  fill_edge_card(edges[edge]);
  card->show();
  // Beside the point, on a side where it hides no one; else in the middle of the ring, which
  // only lines cross; else where it hides least. Always inside the map.
  const Rect room{map->position().x, map->position().y, map->size().x, map->size().y};
  const Vec2 size = card->minimum_size();
  // The pressed point is relative to the map, while the card is placed in the coordinates of the
  // map's own position, so the point is shifted by it.
  const Vec2 p = at + map->position();
  // Below right, below left, above right, above left, then the middle. For p at (500, 300) and a
  // card of 200 by 100, the first corner is (518, 318) and the fourth is (282, 182).
  const Vec2 candidates[] = {
      {p.x + CARD_OFFSET, p.y + CARD_OFFSET},          {p.x - CARD_OFFSET - size.x, p.y + CARD_OFFSET},
      {p.x + CARD_OFFSET, p.y - CARD_OFFSET - size.y}, {p.x - CARD_OFFSET - size.x, p.y - CARD_OFFSET - size.y},
      {room.x + (room.w - size.x) / 2, room.y + (room.h - size.y) / 2},
  };
  std::vector<Rect> people;
  // node_widget returns nullptr past the last node, which ends the loop. The chips count as
  // obstacles like the faces.
  for (int i = 0; map->node_widget(i) != nullptr; ++i) people.push_back(map->node_widget(i)->rect());
  for (const RelationMapView::Chip& chip : map->chips()) people.push_back(chip.widget->rect());
  Rect best;
  // Negative means no place has been weighed yet, so the first candidate is always taken and
  // `best` is never left unset.
  double best_hidden = -1;
  for (const Vec2& c : candidates) {
    // The inner max keeps the upper bound from falling below the lower, which std::clamp does not
    // allow. With a map from x 20 to 320 and a card 400 wide, the bound would be -80; it becomes
    // 20 and the card starts at the map's left edge.
    const Rect r{std::clamp(c.x, room.x, std::max(room.x, room.right() - size.x)),
                 std::clamp(c.y, room.y, std::max(room.y, room.bottom() - size.y)), size.x, size.y};
    double hidden = 0;
    // Sums the covered area over all faces and chips, after shifting their rects from map
    // coordinates to the card's.
    for (const Rect& person : people) {
      const Rect over = r.intersected(Rect{person.x + room.x, person.y + room.y, person.w, person.h});
      hidden += over.w * over.h;
    }
    // Strictly less, so on a tie the earlier candidate wins and the places beside the point come
    // before the middle.
    if (best_hidden < 0 || hidden < best_hidden) {
      best = r;
      best_hidden = hidden;
    }
    if (hidden == 0) break;
  }
  // With all anchors at zero, the offsets are plain positions from the parent's top left corner.
  card->set_anchors(0, 0, 0, 0);
  card->set_offsets(best.x, best.y, best.right(), best.bottom());
}

void RelationMapOverlay::open_person(const PersonPtr& person) {
  // A press that arrives once the map has been dismissed must not open a detail over it.
  if (!person || game_ == nullptr || is_dismissed()) return;
  show_edge_card(-1, {});
  // The detail covers the map: nothing stays lit under it until the pointer comes back.
  if (RelationMapView* map = view()) map->set_hovered_node(-1);
  Sfx::splay("page");
  show_over(parent() != nullptr ? *parent() : static_cast<Widget&>(*this), PersonDetailOverlay::create(*game_, person));
}

}  // namespace cupid
