// The town map of the game screen: one tag per live event at a place kept while the event
// lives (through resizes, and in the save for a continued run), the faces of the assigned
// people on each tag, and the shake of a refused tag. A tag is made when its event appears
// and lives as long as it does; every change of the events or of the selection only sets
// the tags up again.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "core/game.h"
#include "engine/tween.h"
#include "ui/event_tag.h"
#include "ui/game_screen.h"

namespace cupid {

namespace {

constexpr double SHAKE_STEP = 0.05;
// The HUD's pieces along the top edge; tags stay below the lowest of them.
constexpr const char* HUD_PARTS[] = {"HUDPanel", "LoveBadge", "HateBadge", "ManualBtn"};
constexpr double SHAKE_OFFSETS[] = {-9, 9, -6, 6, -3, 0};

Rect tag_rect(Vec2 at) { return {at.x, at.y, TagPlacement::TAG_SIZE.x, TagPlacement::TAG_SIZE.y}; }

bool clear_of(const Rect& r, const std::vector<Rect>& placed) {
  return std::none_of(placed.begin(), placed.end(), [&](const Rect& p) { return TagPlacement::overlaps(r, p); });
}

}  // namespace

Rect GameScreen::tag_map_area() const {
  // From the anchors rather than the last layout: a resize asks for tags before its layout.
  double hud_bottom = -1;
  for (const char* name : HUD_PARTS) {
    if (const Widget* part = find_node(name)) hud_bottom = std::max(hud_bottom, anchored_rect(*part, size()).bottom());
  }
  const Widget* hand = find_node("HandBar");
  return TagPlacement::map_area(size(), hud_bottom, hand ? anchored_rect(*hand, size()).y : -1);
}

void GameScreen::on_resized() {
  // Before the first build there is nothing to move; with no tags nothing stands anywhere.
  if (game_ && !tags_.empty()) _rebuild_tags();
}

void GameScreen::_rebuild_tags() {
  if (!game_) return;
  Widget* layer = find("TagLayer");
  if (!layer) return;

  std::set<std::string> live;
  for (const EventPtr& ev : game_->active_events) live.insert(ev->instance_id);
  std::erase_if(_tag_positions, [&](const auto& entry) { return !live.count(entry.first); });
  // The tags of events gone leave the map; the others are kept with their drawings.
  for (auto it = tags_.begin(); it != tags_.end();) {
    if (live.count(it->first)) {
      ++it;
      continue;
    }
    if (std::unique_ptr<Widget> gone = layer->remove_child(*it->second)) retire(std::move(gone));
    it = tags_.erase(it);
  }
  tag_links_.clear();

  place_tags();
  std::vector<Widget*> order;
  for (const EventPtr& ev : game_->active_events) {
    EventTag*& tag = tags_[ev->instance_id];
    if (!tag) {
      auto made = EventTag::create();
      made->set_anchors(0, 0, 0, 0);
      tag = made.get();
      layer->add_child(std::move(made));
    }
    order.push_back(tag);
  }
  // Drawn in the order of the events, as a new map would be.
  raise_in_order(*layer, order);
  for (const EventPtr& ev : game_->active_events) {
    const Vec2 at = tag_stands_[ev->instance_id];
    EventTag* tag = tags_[ev->instance_id];
    tag->setup(*game_, *ev, ev == selected_event);
    const double* o = tag->offsets();
    const double right = at.x + TagPlacement::TAG_SIZE.x, bottom = at.y + TagPlacement::TAG_SIZE.y;
    if (o[0] != at.x || o[1] != at.y || o[2] != right || o[3] != bottom) tag->set_offsets(at.x, at.y, right, bottom);
    std::weak_ptr<EventInstance> weak = ev;
    tag_links_.push_back(tag->pressed.connect([this, weak] {
      if (EventPtr event = weak.lock()) _select_event(event);
    }));
  }
}

void GameScreen::place_tags() {
  const Widget* hand = find_node("HandBar");
  const Rect safe = TagPlacement::safe_rect(size(), hand ? anchored_rect(*hand, size()).y : -1);
  const Rect map = tag_map_area();
  // A continued run brings back the places its tags had.
  for (const EventPtr& ev : game_->active_events) {
    if (ev->tag_at) _tag_positions.try_emplace(ev->instance_id, Vec2{ev->tag_at->first, ev->tag_at->second});
  }
  // Each tag keeps the first of these places that lies on the map clear of the tags kept
  // before it: its own, then where it stood in for it while the map could not hold its own
  // (a smaller canvas). The others and new events are placed clear of all of those.
  std::map<std::string, Vec2> standing;
  std::vector<std::string> kept;
  std::vector<Rect> placed;
  auto keep_from = [&](const std::map<std::string, Vec2>& places) {
    for (const EventPtr& ev : game_->active_events) {
      auto at = places.find(ev->instance_id);
      if (at == places.end() || standing.count(ev->instance_id)) continue;
      const Rect r = tag_rect(at->second);
      if (!TagPlacement::inside(at->second, map) || !clear_of(r, placed)) continue;
      standing[ev->instance_id] = at->second;
      kept.push_back(ev->instance_id);
      placed.push_back(r);
    }
  };
  keep_from(_tag_positions);
  keep_from(tag_stands_);
  // New places for the tags without one, clear of the given rectangles; false when some
  // tag found no free place.
  auto place_rest = [&](std::vector<Rect> taken, std::map<std::string, Vec2>& fresh) {
    bool apart = true;
    for (const EventPtr& ev : game_->active_events) {
      if (standing.count(ev->instance_id) || fresh.count(ev->instance_id)) continue;
      // On whole units, towards the map's top-left corner (its free side), so the save
      // keeps the place exactly.
      const Vec2 drawn = TagPlacement::random_pos(safe, map, taken, tag_rng_);
      const Vec2 at{std::floor(drawn.x), std::floor(drawn.y)};
      apart = apart && clear_of(tag_rect(at), taken);
      fresh[ev->instance_id] = at;
      taken.push_back(tag_rect(at));
    }
    return apart;
  };
  std::map<std::string, Vec2> fresh;
  if (!place_rest(placed, fresh)) {
    // Places kept from another canvas size can cut the map up so that the rest no longer
    // fit apart: the latest kept tags are placed anew as well, as few as it takes. A map
    // that cannot hold them all even so keeps its tags where they were.
    const std::map<std::string, Vec2> kept_places = standing;
    const std::map<std::string, Vec2> crowded = fresh;
    bool apart = false;
    while (!apart && !kept.empty()) {
      standing.erase(kept.back());
      kept.pop_back();
      placed.pop_back();
      fresh.clear();
      apart = place_rest(placed, fresh);
    }
    if (!apart) standing = kept_places, fresh = crowded;
  }
  standing.insert(fresh.begin(), fresh.end());
  for (const EventPtr& ev : game_->active_events) {
    // A tag's own place is the first it had, kept while the map cannot hold it; a tag moved
    // on a map that does hold its place (to make room) has a new place of its own.
    const Vec2 stand = standing[ev->instance_id];
    auto own = _tag_positions.try_emplace(ev->instance_id, stand).first;
    if (TagPlacement::inside(own->second, map)) own->second = stand;
    ev->tag_at = std::pair{own->second.x, own->second.y};
  }
  tag_stands_ = std::move(standing);
}

void GameScreen::_shake_tag(const EventPtr& event) {
  if (!event) return;
  EventTag* tag = tag_of(event->instance_id);
  if (!tag) return;
  auto stand = tag_stands_.find(event->instance_id);
  if (stand == tag_stands_.end()) return;
  const double left = stand->second.x;
  const double right = left + TagPlacement::TAG_SIZE.x;
  auto shake = tag->create_tween();
  for (double dx : SHAKE_OFFSETS) {
    shake->offset(*tag, 0, left + dx, SHAKE_STEP).along().offset(*tag, 2, right + dx, SHAKE_STEP).chain();
  }
}

}  // namespace cupid
