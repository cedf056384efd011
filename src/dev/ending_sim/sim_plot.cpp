/*
 * Paints finished runs into one PNG: a title and legend, then a row for each batch with a stacked
 * bar of its endings and histograms of final love and hate. write_plot groups the runs, settles
 * axes and thresholds shared by all rows, and passes each row's data and rectangle to
 * draw_ending_bar and draw_histogram. Measured and painted text both come from layout_of, so their
 * widths agree. Colour, line width and dash persist in the one Cairo context, so a helper sets
 * what it needs before painting.
 */
#include "dev/ending_sim/sim_plot.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/default_font.h"
#include "platform/text_format.h"

namespace cupid::sim {

namespace {

constexpr double WIDTH = 1600;
constexpr double MARGIN = 40;
constexpr double HEADER = 140;
// A histogram gets ROW - 20 = 156 of this height: two threshold labels take 46 and the score
// figures 22, which leaves 88 for the bars.
constexpr double ROW = 176;
constexpr double BIN = 10;  // score points per histogram bar

// Channels run from 0 to 1, as Cairo takes them.
struct Rgb {
  double r, g, b;
};
constexpr Rgb INK{0.36, 0.29, 0.25};
constexpr Rgb FAINT{0.60, 0.54, 0.50};
constexpr Rgb PAPER{0.985, 0.96, 0.935};
constexpr Rgb LOVE{0.88, 0.44, 0.54};
constexpr Rgb HATE{0.45, 0.40, 0.56};

// Endings in the order they stack, each with a colour of its own (two ending titles share a pink).
struct EndingStyle {
  const char* id;
  Rgb colour;
};
// A new ending needs an entry here: runs with an unlisted id still count in the total but get no
// segment and no key, so the bar would stop short of its frame.
constexpr EndingStyle ENDINGS[] = {
    {"cupid_ending", {0.88, 0.44, 0.54}},     {"true_ending", {0.44, 0.36, 0.71}},
    {"crash_ending", {0.95, 0.65, 0.25}},     {"demon_ending", {0.48, 0.23, 0.37}},
    {"fail_ending", {0.54, 0.60, 0.66}},      {"card_fail_ending", {0.63, 0.32, 0.18}},
    {"", {0.80, 0.80, 0.80}},
};

void set(cairo_t* cr, const Rgb& c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// The caller owns the layout and must unref it. The absolute size makes 18 mean 18 pixels whatever
// the font resolution, and the layout keeps its own copy of the description, which can be freed at
// once.
PangoLayout* layout_of(cairo_t* cr, const std::string& s, double size, bool bold) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* desc = pango_font_description_from_string(default_font_family().c_str());
  pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
  pango_font_description_set_weight(desc, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  pango_layout_set_text(layout, s.c_str(), -1);
  return layout;
}

double text_width(cairo_t* cr, const std::string& s, double size, bool bold = false) {
  PangoLayout* layout = layout_of(cr, s, size, bold);
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  g_object_unref(layout);
  return w;
}

// Text with its top-left (align 0), top-centre (0.5) or top-right (1) at (x, y); its width.
double text(cairo_t* cr, double x, double y, const std::string& s, double size, const Rgb& colour, bool bold = false,
          double align = 0) {
  PangoLayout* layout = layout_of(cr, s, size, bold);
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  set(cr, colour);
  // With a width of 50, align 0.5 and x 100, the text starts at 75. Rounding puts it on whole
  // pixels.
  cairo_move_to(cr, std::round(x - w * align), std::round(y));
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
  return w;
}

// An id the config does not list is shown as it stands.
std::string ending_name(const GameConfig& config, const std::string& id) {
  if (id.empty()) return "无结局";
  for (const Value& e : list_of(config.endings, "endings")) {
    if (text_of(e, "id") == id) return text_of(e, "name", id);
  }
  return id;
}

// In the legend's words: a target is named by the ending it aims at.
std::string batch_title(const GameConfig& config, const std::string& batch) {
  if (batch == RANDOM_BATCH) return "随机打法";
  if (batch == RANDOM_UNLOCKED_BATCH) return "随机打法（真结局已解锁）";
  return "策略 → " + ending_name(config, batch + "_ending");
}

// Each share is rounded by itself, so the figures need not add up to 100: three equal shares read
// 33% each.
std::string percent(double share) { return std::to_string(static_cast<int>(std::lround(share * 100))) + "%"; }

void draw_legend(cairo_t* cr, const GameConfig& config, double y) {
  double x = MARGIN;
  for (const EndingStyle& e : ENDINGS) {
    set(cr, e.colour);
    cairo_rectangle(cr, x, y + 4, 18, 18);
    cairo_fill(cr);
    // text both paints and returns the width, which moves x on to the next swatch.
    x += 26 + text(cr, x + 26, y, ending_name(config, e.id), 18, INK) + 28;
  }
}

// The bar of the batch's endings, and beneath it every ending with its count and share, so a
// segment too narrow for its figure still has one.
void draw_ending_bar(cairo_t* cr, const GameConfig& config, const std::vector<const RunRecord*>& runs, double x,
                     double y, double w, double h) {
  std::map<std::string, int> counts;
  for (const RunRecord* r : runs) ++counts[r->ending];
  // A double, so the shares below are not cut to whole numbers. A batch exists only once it has a
  // run, so this is not zero.
  const double n = static_cast<double>(runs.size());
  double at = x;
  for (const EndingStyle& e : ENDINGS) {
    auto it = counts.find(e.id);
    if (it == counts.end()) continue;
    const double share = it->second / n;
    const double seg = w * share;
    set(cr, e.colour);
    cairo_rectangle(cr, at, y, seg, h);
    cairo_fill(cr);
    // On a bar 520 wide, 1 run of 11 gives a segment of 47 and gets its figure; 1 of 12 gives 43
    // and does not.
    if (seg >= 44) text(cr, at + seg / 2, y + h / 2 - 12, percent(share), 19, {1, 1, 1}, true, 0.5);
    at += seg;
  }
  set(cr, INK, 0.25);
  cairo_set_line_width(cr, 1);
  // Inset by half a pixel so the thin stroke covers whole pixels and stays inside the bar.
  cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
  cairo_stroke(cr);
  // The keys wrap within the bar's width.
  double key_x = x, key_y = y + h + 7;
  for (const EndingStyle& e : ENDINGS) {
    auto it = counts.find(e.id);
    if (it == counts.end()) continue;
    const std::string key = fill("%s %s（%s）", {ending_name(config, e.id), std::to_string(it->second),
                                                percent(it->second / n)});
    const double width = 18 + text_width(cr, key, 14);
    // The first key of a line never wraps, even if it is wider than the bar; otherwise it would
    // leave an empty line.
    if (key_x > x && key_x + width > x + w) {
      key_x = x;
      key_y += 20;
    }
    set(cr, e.colour);
    cairo_rectangle(cr, key_x, key_y + 5, 12, 12);
    cairo_fill(cr);
    key_x += 18 + text(cr, key_x + 18, key_y, key, 14, INK) + 16;
  }
}

// A round step for a count axis that reaches most.
int count_step(int most) {
  for (int step : {1, 2, 5, 10, 20, 50, 100, 200, 500}) {
    if (most / step <= 4) return step;
  }
  return 1000;
}

struct Threshold {
  int value;
  std::string label;
};

// Bars of how many runs ended with each score, 0 to top, with the thresholds across them.
void draw_histogram(cairo_t* cr, const std::vector<int>& values, double top, const Rgb& colour,
                    const std::vector<Threshold>& thresholds, double x, double y, double w, double h) {
  // The thresholds' names stand above the bars, clear of them.
  const double labels = 20 * static_cast<double>(thresholds.size()) + 6;
  // From here y and h describe the area below the labels; y - labels leads back to the top.
  y += labels;
  h -= labels;
  const int bins = std::max(1, static_cast<int>(std::ceil(top / BIN)));
  std::vector<int> counts(bins, 0);
  // The clamp puts negative scores in the first bar and any beyond the axis in the last.
  for (int v : values) ++counts[std::clamp(static_cast<int>(v / BIN), 0, bins - 1)];
  // A tallest bar of 37 gives step 10 and an axis ending at 40. The lower limit of 1 keeps the
  // divisor below from being zero.
  const int step = count_step(std::max(1, *std::max_element(counts.begin(), counts.end())));
  // The axis ends on a whole step, so its top tick is a count too.
  const int most = step * ((std::max(1, *std::max_element(counts.begin(), counts.end())) + step - 1) / step);
  const double bar = w / bins;
  for (int tick = step; tick <= most; tick += step) {
    // The bottom 22 pixels belong to the score figures. With 88 left for bars and an axis to 40,
    // the tick for 10 lies 22 above the baseline.
    const double ty = std::round(y + h - 22 - (h - 22) * tick / most) + 0.5;
    set(cr, INK, 0.10);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, x, ty);
    cairo_line_to(cr, x + w, ty);
    cairo_stroke(cr);
    text(cr, x - 6, ty - 9, std::to_string(tick), 13, FAINT, false, 1);
  }
  set(cr, colour, 0.85);
  for (int i = 0; i < bins; ++i) {
    const double bh = (h - 22) * counts[i] / most;
    // The bars collect in one path, filled once after the loop. A pixel is left free on each side.
    cairo_rectangle(cr, x + i * bar + 1, y + h - 22 - bh, bar - 2, bh);
  }
  cairo_fill(cr);
  set(cr, FAINT);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, x, y + h - 21.5);
  cairo_line_to(cr, x + w, y + h - 21.5);
  cairo_stroke(cr);
  // Callers pass a top that is a multiple of 50, so the last figure stands at the right end.
  for (int tick = 0; tick <= top; tick += 50) text(cr, x + w * tick / top, y + h - 18, std::to_string(tick), 14, FAINT, false, 0.5);
  for (size_t i = 0; i < thresholds.size(); ++i) {
    const double tx = std::round(x + w * thresholds[i].value / top) + 0.5;
    set(cr, INK, 0.8);
    cairo_set_line_width(cr, 1.5);
    const double dash[] = {5, 4};
    cairo_set_dash(cr, dash, 2, 0);
    // Each line starts beside its own label, 20 lower than the one before, so labels stay apart
    // even when two thresholds are equal, as the hate ones are by default.
    cairo_move_to(cr, tx, y - labels + 20 * static_cast<double>(i) + 10);
    cairo_line_to(cr, tx, y + h - 22);
    cairo_stroke(cr);
    // The dash would otherwise carry over to the grid lines and frames drawn next.
    cairo_set_dash(cr, nullptr, 0, 0);
    text(cr, tx + 5, y - labels + 20 * static_cast<double>(i), thresholds[i].label, 14, INK);
  }
}

}  // namespace

bool write_plot(const std::string& path, const std::vector<RunRecord>& runs, const GameConfig& config) {
  std::vector<std::string> order;
  std::map<std::string, std::vector<const RunRecord*>> by_batch;
  // Starting at 100 makes each axis reach at least 150. A highest score of 149 still gives 150,
  // while 150 gives 200, so the top score always lies inside the axis.
  int top_love = 100, top_hate = 100;
  for (const RunRecord& r : runs) {
    // This test must come before the lookup below, which creates the entry. order keeps batches as
    // they first appear, where the map would sort them by name.
    if (!by_batch.contains(r.batch)) order.push_back(r.batch);
    by_batch[r.batch].push_back(&r);
    top_love = std::max(top_love, r.love);
    top_hate = std::max(top_hate, r.hate);
  }
  // Both axes end on a round number, the same for every batch so rows compare.
  const double love_axis = std::ceil((top_love + 1) / 50.0) * 50, hate_axis = std::ceil((top_hate + 1) / 50.0) * 50;
  auto b = [&](const char* key, int fallback) { return config.b_int(key, fallback); };
  // Each key and fallback is written twice, for the line's place and for its label; change both
  // together.
  const std::vector<Threshold> love_lines{{b("endings.cupid_love_min", 100), fill("转正 ≥%s", {std::to_string(b("endings.cupid_love_min", 100))})},
                                          {b("endings.true_love_min", 70), fill("隐藏 ≥%s", {std::to_string(b("endings.true_love_min", 70))})}};
  const std::vector<Threshold> hate_lines{{b("endings.hate_max", 80), fill("转正 <%s", {std::to_string(b("endings.hate_max", 80))})},
                                          {b("endings.demon_hate_min", 80), fill("恶魔 ≥%s", {std::to_string(b("endings.demon_hate_min", 80))})}};

  // Six batches give 140 + 6 * 176 + 40 = 1236 pixels.
  const int height = static_cast<int>(HEADER + ROW * static_cast<double>(order.size()) + MARGIN);
  // Cairo returns an error surface here, not null, when it cannot make one; drawing on it does
  // nothing and the write at the end then reports failure.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(WIDTH), height);
  cairo_t* cr = cairo_create(surface);
  set(cr, PAPER);
  cairo_paint(cr);
  text(cr, MARGIN, 24, fill("结局模拟 · 共 %s 局", {std::to_string(runs.size())}), 28, INK, true);
  draw_legend(cr, config, 72);
  // The columns span 40 to 560, 640 to 1060 and 1120 to 1540. The gaps hold the count figures,
  // which are drawn to the left of each histogram.
  const double bar_x = MARGIN, bar_w = 520, love_x = 640, hist_w = 420, hate_x = 1120;
  text(cr, love_x, HEADER - 30, "最终心动的分布（每格 10 点，纵轴为局数）", 16, FAINT);
  text(cr, hate_x, HEADER - 30, "最终怨力的分布（每格 10 点，纵轴为局数）", 16, FAINT);
  for (size_t i = 0; i < order.size(); ++i) {
    const double y = HEADER + ROW * static_cast<double>(i) + 8;
    const auto& batch = by_batch[order[i]];
    set(cr, INK, 0.08);
    cairo_rectangle(cr, MARGIN / 2, y - 6, WIDTH - MARGIN, 1);
    cairo_fill(cr);
    text(cr, bar_x, y + 6, batch_title(config, order[i]), 22, INK, true);
    text(cr, bar_x + bar_w, y + 10, fill("%s 局", {std::to_string(batch.size())}), 17, FAINT, false, 1);
    draw_ending_bar(cr, config, batch, bar_x, y + 48, bar_w, 52);
    std::vector<int> love, hate;
    for (const RunRecord* r : batch) {
      love.push_back(r->love);
      hate.push_back(r->hate);
    }
    draw_histogram(cr, love, love_axis, LOVE, love_lines, love_x, y + 6, hist_w, ROW - 20);
    draw_histogram(cr, hate, hate_axis, HATE, hate_lines, hate_x, y + 6, hist_w, ROW - 20);
  }
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace cupid::sim
