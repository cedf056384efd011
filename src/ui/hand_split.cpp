/*
 * Shares a row's width in two passes. Strips with a share cap and fixed children take their widths
 * first, then expanding children divide the rest by stretch ratio. A capped strip picks its own
 * width through width_within, given a wanted limit and a hard one.
 */
#include "ui/hand_split.h"

#include <algorithm>

#include "engine/property_reader.h"
#include "ui/hand_strip.h"

namespace cupid {

namespace {

bool expands(const Widget& w) { return (w.h_size_flags() & SIZE_EXPAND) != 0; }

// A strip whose max_share is zero yields null here and is laid out like an ordinary child, by its
// expand flag or minimum width.
const HandStrip* capped_strip(const Widget& w) {
  const auto* strip = dynamic_cast<const HandStrip*>(&w);
  return strip && strip->max_share() > 0 ? strip : nullptr;
}

}  // namespace

Vec2 HandSplit::content_minimum_size() const {
  Vec2 out;
  const auto shown = shown_children();
  for (const Widget* c : shown) {
    const Vec2 m = c->minimum_size();
    out.x += m.x;
    out.y = std::max(out.y, m.y);
  }
  // The check for an empty row also keeps the unsigned size() - 1 from wrapping round.
  if (!shown.empty()) out.x += separation_ * double(shown.size() - 1);
  return out;
}

void HandSplit::layout_children() {
  const auto shown = shown_children();
  if (shown.empty()) return;
  const double room = std::max(0.0, size().x - separation_ * double(shown.size() - 1));
  std::vector<double> widths(shown.size());
  double used = 0, ratios = 0, minimums = 0;
  for (const Widget* c : shown) minimums += c->minimum_size().x;
  for (size_t i = 0; i < shown.size(); ++i) {
    if (const HandStrip* strip = capped_strip(*shown[i])) {
      // Never into the room the others need at the least.
      const double others = minimums - strip->minimum_size().x;
      // With 600 of room, a share of 0.5 and 200 needed by the others, the strip is asked for 300
      // and may stretch to 400.
      widths[i] = strip->width_within(strip->max_share() * room, std::max(0.0, room - others));
    } else if (expands(*shown[i])) {
      ratios += shown[i]->stretch_ratio();
      continue;
    } else {
      widths[i] = shown[i]->minimum_size().x;
    }
    used += widths[i];
  }
  // Can reach zero, as a strip returns at least one whole card even when that exceeds its hard
  // limit.
  const double spare = std::max(0.0, room - used);
  double x = 0;
  for (size_t i = 0; i < shown.size(); ++i) {
    Widget& c = *shown[i];
    // A spare 300 over ratios 1 and 2 gives 100 and 200; if the ratios sum to zero, these children
    // get no width.
    if (!capped_strip(c) && expands(c)) widths[i] = ratios > 0 ? spare * c.stretch_ratio() / ratios : 0;
    fit_child(c, {x, 0, widths[i], size().y});
    x += widths[i] + separation_;
  }
}

bool HandSplit::set_property(std::string_view key, const Value& v, PropertyReader& in) {
  if (key == "separation") {
    if (in.number(v, separation_)) queue_layout();
    return true;
  }
  return Container::set_property(key, v, in);
}

}  // namespace cupid
