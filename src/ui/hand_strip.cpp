/*
 * Keeps a scrolled row of cards and its two edge marks in step. on_ready finds the parts and wires
 * the signals: a moved view leads to update_edges, a pressed chip to turn_page. Separately,
 * width_within tells the parent how wide to make the strip, and layout_children sets the scroller
 * between the marks when they stand beside an overflowing row. Widths come from the cards' minimum
 * sizes, so they can be asked for before the row is laid out.
 */
#include "ui/hand_strip.h"

#include <algorithm>
#include <cmath>

#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/property_reader.h"
#include "engine/scroll_container.h"
#include "platform/dev_log.h"
#include "ui/hand_edge_hint.h"

namespace cupid {

namespace {

// The cards of a row lying wholly or partly beyond each edge of the scrolled view, and how
// many of those are among the first `urgent` cards. Counted from the row's minimum sizes,
// which hold even before the row's own layout ran.
struct Beyond {
  int count = 0;
  int urgent = 0;
};
std::pair<Beyond, Beyond> cards_beyond(const ScrollContainer& scroll, const BoxContainer& row, int urgent) {
  // A card must stick out by more than this to count, so fractions left by scrolling or layout
  // don't raise a mark.
  constexpr double SLACK = 1;
  const double left = scroll.scroll().x, right = left + scroll.size().x;
  Beyond before, after;
  double x = 0;
  int index = 0;
  for (const auto& child : row.children()) {
    if (!child->visible()) continue;
    const double w = child->minimum_size().x;
    // The index advances for visible cards alone, so hidden ones don't use up the urgent places.
    const bool alarming = index++ < urgent;
    if (x < left - SLACK) ++before.count, before.urgent += alarming;
    // Tested apart from the left edge, so a card wider than the view can count on both sides. With
    // cards of 100, gaps of 10 and a view from 0 to 250, the third card ends at 320 and counts
    // here.
    if (x + w > right + SLACK) ++after.count, after.urgent += alarming;
    x += w + row.separation();
  }
  return {before, after};
}

// A mark's width as its edge anchors give it (they keep its width whatever the strip's).
double mark_width(const Widget* mark) {
  return mark ? std::max(mark->minimum_size().x, mark->offsets()[2] - mark->offsets()[0]) : 0;
}

}  // namespace

HandStrip::HandStrip() { set_mouse_filter(MouseFilter::pass); }

void HandStrip::on_ready() {
  for (const auto& child : children()) {
    if (auto* scroll = dynamic_cast<ScrollContainer*>(child.get()); scroll && !scroll_) {
      scroll_ = scroll;
      cards_ = scroll->child_count() > 0 ? dynamic_cast<BoxContainer*>(scroll->child(0)) : nullptr;
    } else if (auto* edge = dynamic_cast<HandEdgeHint*>(child.get())) {
      (edge->side() == HandEdgeHint::Side::left ? left_ : right_) = edge;
    }
  }
  if (!scroll_ || !cards_) {
    devlog::warning(layout_path() + ": the hand strip " + name() + " has no Scroll with a row of cards");
    // Both pointers are cleared together, so elsewhere a check of scroll_ also vouches for cards_.
    scroll_ = nullptr;
    cards_ = nullptr;
    return;
  }
  links_.push_back(scroll_->view_changed.connect([this] { update_edges(); }));
  for (HandEdgeHint* edge : {left_, right_}) {
    auto* chip = edge ? edge->find<Button>(HandEdgeHint::CHIP) : nullptr;
    if (!chip) continue;
    // The sign is the scrolling direction turn_page multiplies by: -1 for the left chip, 1 for the
    // right.
    const double towards = edge == left_ ? -1 : 1;
    links_.push_back(chip->pressed.connect([this, towards] { turn_page(towards); }));
  }
}

Vec2 HandStrip::content_minimum_size() const {
  return scroll_ ? Vec2{0, scroll_->minimum_size().y} : Vec2{};
}

double HandStrip::natural_width() const { return cards_ ? cards_->minimum_size().x : 0; }

double HandStrip::whole_cards_width(double limit) const {
  if (!cards_) return 0;
  double width = 0, x = 0;
  for (const auto& child : cards_->children()) {
    if (!child->visible()) continue;
    const double right = x + child->minimum_size().x;
    // The test on width lets the first visible card through whatever the limit. For cards of 100
    // with gaps of 10, a limit of 250 gives 210 and a limit of 50 still gives 100.
    if (width > 0 && right > limit) break;
    width = right;
    x = right + cards_->separation();
  }
  return width;
}

double HandStrip::gutters() const { return marks_ == Marks::beside ? mark_width(left_) + mark_width(right_) : 0; }

double HandStrip::first_cards_width(int count) const {
  if (!cards_) return 0;
  double width = 0;
  int taken = 0;
  for (const auto& child : cards_->children()) {
    if (taken == count) break;
    if (!child->visible()) continue;
    // A gap is added before each card but the first, so two cards of 100 with a gap of 10 make
    // 210.
    width += (taken++ > 0 ? cards_->separation() : 0) + child->minimum_size().x;
  }
  return width;
}

double HandStrip::width_within(double wanted, double hard_limit) const {
  const double all = natural_width();
  const double edges = gutters();
  const double urgent = first_cards_width(urgent_);
  // Take five cards of 100 with gaps of 10 (540 in all), gutters of 40 and three urgent cards
  // (320). Wanted 300 rises to 360 under a hard limit of 450, and the result is 40 + 320 = 360.
  // When the urgent cards are the whole row, the gutters are left out, as a row that fits needs no
  // marks.
  const double limit = std::min(hard_limit, std::max(wanted, urgent < all ? edges + urgent : all));
  if (all <= limit) return all;
  return edges + whole_cards_width(limit - edges);
}

void HandStrip::set_urgent_count(int count) {
  if (count == urgent_) return;
  urgent_ = std::max(0, count);
  queue_layout();
}

void HandStrip::set_alarming_count(int count) {
  if (count == alarming_) return;
  alarming_ = std::max(0, count);
  // This count affects what the marks say and not any width, so a recount does without a new
  // layout.
  update_edges();
}

void HandStrip::layout_children() {
  Widget::layout_children();
  // The base layout has already placed everything; the scroller is narrowed just for a row that
  // overflows, with half a unit of tolerance for rounding.
  if (marks_ != Marks::beside || !scroll_ || natural_width() <= size().x + 0.5) return;
  const double left = mark_width(left_), right = mark_width(right_);
  place(*scroll_, {left, 0, std::max(0.0, size().x - left - right), size().y});
}

void HandStrip::scroll_to_start() {
  if (scroll_) scroll_->set_scroll({0, 0});
  // Recounts explicitly, so the marks are right even if the scroll was already at the start.
  update_edges();
}

void HandStrip::update_edges() {
  if (!scroll_) return;
  const auto [before, after] = cards_beyond(*scroll_, *cards_, alarming_);
  if (left_) left_->set_hidden_count(before.count, before.urgent);
  if (right_) right_->set_hidden_count(after.count, after.urgent);
}

void HandStrip::turn_page(double towards) {
  // The card at the edge stays in sight; landing on a card's start keeps whole cards in view.
  const Widget* first = cards_->child(0);
  if (!first) return;
  // One step from card to card, taken from the first child's width, so landing on a card's start
  // relies on cards of equal width.
  const double pitch = first->minimum_size().x + cards_->separation();
  // The separation is added because the last card in view needs no gap after it. A view of 430
  // with a pitch of 110 holds 4 cards and turns by 3, so from 0 the target is 330.
  const double cards = std::max(1.0, std::floor((scroll_->size().x + cards_->separation()) / pitch) - 1);
  const double target = std::round(scroll_->scroll().x / pitch + towards * cards) * pitch;
  scroll_->set_scroll({target, scroll_->scroll().y});
}

bool HandStrip::set_property(std::string_view key, const Value& v, PropertyReader& in) {
  if (key == "marks") {
    int i;
    if (in.choice(v, {"over", "beside"}, i)) {
      marks_ = Marks(i);
      queue_layout();
    }
    return true;
  }
  if (key == "max_share") {
    double share;
    if (in.number(v, share)) {
      // Zero stays meaningful after clamping: it turns the cap off in HandSplit.
      max_share_ = std::clamp(share, 0.0, 1.0);
      queue_layout();
    }
    return true;
  }
  return Widget::set_property(key, v, in);
}

}  // namespace cupid
