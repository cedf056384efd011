// The town map of the game screen: one tag per live event at a place kept while the event
// lives, the faces of the assigned people on each tag, and the shake of a refused tag.
#include <set>

#include "core/game.h"
#include "engine/tween.h"
#include "ui/avatar_bubble.h"
#include "ui/event_tag.h"
#include "ui/game_screen.h"

namespace cupid {

namespace {

constexpr double SHAKE_STEP = 0.05;
constexpr double SHAKE_OFFSETS[] = {-9, 9, -6, 6, -3, 0};

void fill_bubbles(EventTag& tag, const EventInstance& event) {
  Widget* row = tag.find("Bubbles");
  if (!row) return;
  row->remove_all_children();
  int people = 0;
  for (const PersonPtr& p : event.assigned) {
    if (!p) continue;
    auto bubble = AvatarBubble::create();
    bubble->set_custom_minimum_size({30, 30});
    bubble->set_person(p);
    row->add_child(std::move(bubble));
    ++people;
  }
  row->set_visible(people > 0 || event.assigned_card != nullptr);
}

}  // namespace

void GameScreen::_rebuild_tags() {
  if (!game_) return;
  Widget* layer = find("TagLayer");
  if (!layer) return;
  layer->remove_all_children();
  tags_.clear();
  tag_links_.clear();

  std::set<std::string> live;
  for (const EventPtr& ev : game_->active_events) live.insert(ev->instance_id);
  std::erase_if(_tag_positions, [&](const auto& entry) { return !live.count(entry.first); });

  const Widget* hand = find_node("HandBar");
  const Rect safe = TagPlacement::safe_rect(size(), hand ? hand->position().y : -1);
  std::vector<Rect> placed;
  for (const EventPtr& ev : game_->active_events) {
    auto stored = _tag_positions.find(ev->instance_id);
    Vec2 at;
    if (stored != _tag_positions.end()) {
      at = stored->second;
    } else {
      at = TagPlacement::random_pos(safe, placed, tag_rng_);
      _tag_positions[ev->instance_id] = at;
    }
    placed.push_back({at.x, at.y, TagPlacement::TAG_SIZE.x, TagPlacement::TAG_SIZE.y});

    auto tag = EventTag::create();
    tag->setup(*game_, *ev, ev == selected_event);
    tag->set_anchors(0, 0, 0, 0);
    tag->set_offsets(at.x, at.y, at.x + TagPlacement::TAG_SIZE.x, at.y + TagPlacement::TAG_SIZE.y);
    fill_bubbles(*tag, *ev);
    std::weak_ptr<EventInstance> weak = ev;
    tag_links_.push_back(tag->pressed.connect([this, weak] {
      if (EventPtr event = weak.lock()) _select_event(event);
    }));
    tags_[ev->instance_id] = tag.get();
    layer->add_child(std::move(tag));
  }
}

void GameScreen::_shake_tag(const EventPtr& event) {
  if (!event) return;
  EventTag* tag = tag_of(event->instance_id);
  if (!tag) return;
  auto home = _tag_positions.find(event->instance_id);
  if (home == _tag_positions.end()) return;
  const double left = home->second.x;
  const double right = left + TagPlacement::TAG_SIZE.x;
  auto shake = tag->create_tween();
  for (double dx : SHAKE_OFFSETS) {
    shake->offset(*tag, 0, left + dx, SHAKE_STEP).along().offset(*tag, 2, right + dx, SHAKE_STEP).chain();
  }
}

}  // namespace cupid
