#pragma once
// One scrolled row of hand cards with a mark at each edge that counts the cards beyond it;
// the mark's chip turns the row a page that way. Built from a layout that gives it a Scroll
// holding one HBox of cards, and a HandEdgeHint for each side. The marks lie over the ends
// of the row, or, for cards whose texts fill the whole face, beside it: then a row that
// overflows shows whole cards between two gutters that hold the marks.
#include <vector>

#include "engine/widget.h"
#include "platform/signal.h"

namespace cupid {

class BoxContainer;
class HandEdgeHint;
class ScrollContainer;

class HandStrip : public Widget {
 public:
  static constexpr const char* CLASS_NAME = "HandStrip";
  std::string_view class_name() const override { return CLASS_NAME; }

  HandStrip();

  // The row the cards go into, or nullptr when the layout gave none.
  BoxContainer* cards() const { return cards_; }
  ScrollContainer* scroller() const { return scroll_; }
  HandEdgeHint* edge_left() const { return left_; }
  HandEdgeHint* edge_right() const { return right_; }

  enum class Marks { over, beside };
  Marks marks() const { return marks_; }

  // The width that shows every card at once.
  double natural_width() const;
  // The width to take: every card when they fit in the wanted limit, else as many whole
  // cards as fit (at least one), with the gutters when the marks stand beside the row. The
  // urgent cards widen the wanted limit as far as the hard limit lets them.
  double width_within(double wanted, double hard_limit) const;
  // The first cards that must be in sight without scrolling (those due today).
  void set_urgent_count(int count);
  // The first cards that are about to expire (due today or tomorrow): an edge that hides
  // any of them says how many.
  void set_alarming_count(int count);
  // Of the row laid out by the split that holds it: the widest share of that row it may take.
  // Zero: the strip takes whatever room the row leaves it.
  double max_share() const { return max_share_; }

  // Back to the first card.
  void scroll_to_start();
  // Recounts the cards beyond each edge; the strip does so itself when its view moves.
  void update_edges();

  bool set_property(std::string_view key, const Value& value, PropertyReader& reader) override;

 protected:
  void on_ready() override;
  // As tall as its cards; as narrow as anything, since it scrolls.
  Vec2 content_minimum_size() const override;
  void layout_children() override;

 private:
  // Turns by whole cards: a view less one card, at least one.
  void turn_page(double towards);
  double gutters() const;
  // The widest run of whole cards from the first that fits in the limit; at least one card.
  double whole_cards_width(double limit) const;
  // The first cards, so many of them, side by side.
  double first_cards_width(int count) const;

  ScrollContainer* scroll_ = nullptr;
  BoxContainer* cards_ = nullptr;
  HandEdgeHint* left_ = nullptr;
  HandEdgeHint* right_ = nullptr;
  Marks marks_ = Marks::over;
  double max_share_ = 0;
  int urgent_ = 0;
  int alarming_ = 0;
  std::vector<Connection> links_;
};

}  // namespace cupid
