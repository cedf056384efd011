// The contact sheet: every picture at its design size on the game's cream and on a map-like
// backdrop, dressed with sample text as screens will dress it, then a few at full size. It is
// for looking at, not for the package, so it may use the system's fonts.
#include <pango/pangocairo.h>

#include <cmath>

#include "pieces.h"
#include "ui/ui_theme.h"

namespace art {

namespace {
constexpr double PI = 3.14159265358979323846;
constexpr int SHEET_W = 1500, SHEET_H = 1480;

Rgba from(const cupid::Color& c) { return {c.r, c.g, c.b, c.a}; }

// Draws a picture with its top-left at (x, y), at `zoom` of its pixel size.
void place(cairo_t* cr, cairo_surface_t* s, double x, double y, double zoom) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, zoom, zoom);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
  cairo_paint(cr);
  cairo_restore(cr);
}

// Text with its top-left at (x, y), or centred on x when `centred`.
void text(cairo_t* cr, const std::string& s, double x, double y, double px, const Rgba& c, bool bold = false,
          bool centred = false) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* desc = pango_font_description_from_string("Noto Sans CJK SC");
  pango_font_description_set_absolute_size(desc, px * PANGO_SCALE);
  pango_font_description_set_weight(desc, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout, desc);
  pango_layout_set_text(layout, s.c_str(), -1);
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  cairo_move_to(cr, centred ? x - w / 2.0 : x, y);
  set_source(cr, c);
  pango_cairo_show_layout(cr, layout);
  cairo_new_path(cr);
  pango_font_description_free(desc);
  g_object_unref(layout);
}

Surface draw(const std::string& name) {
  for (const Piece& p : pieces()) {
    if (p.name == name) return p.draw(SCALE);
  }
  return {};
}

// A stand-in portrait: a round face with a fringe, just to judge the card behind it.
void portrait(cairo_t* cr, double cx, double cy, const Rgba& hair) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy + 64, 52, PI, 2 * PI);
  set_source(cr, mix(hair, hex(0xFFFFFF), 0.55));
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, 40, 0, 2 * PI);
  set_source(cr, hair);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy + 6, 32, 0, 2 * PI);
  set_source(cr, hex(0xFFE6D2));
  cairo_fill(cr);
  cairo_arc(cr, cx, cy - 6, 33, PI * 1.05, PI * 1.95);
  set_source(cr, hair);
  cairo_fill(cr);
  for (double side : {-1.0, 1.0}) {
    cairo_arc(cr, cx + side * 12, cy + 8, 3.2, 0, 2 * PI);
    set_source(cr, hex(0x5B4A3F));
    cairo_fill(cr);
    cairo_arc(cr, cx + side * 19, cy + 17, 5, 0, 2 * PI);
    set_source(cr, hex(0xFF9BB5, 0.5));
    cairo_fill(cr);
  }
}
}  // namespace

bool write_contact_sheet(const std::string& path) {
  using cupid::UiTheme;
  Surface sheet = make_surface(SHEET_W, SHEET_H);
  cairo_t* cr = cairo_create(sheet.get());
  const Rgba ink = from(UiTheme::TEXT), soft = from(UiTheme::TEXT_SOFT);

  // Cream on the left, a map-like meadow on the right.
  set_source(cr, from(UiTheme::CREAM));
  cairo_paint(cr);
  cairo_pattern_t* meadow = cairo_pattern_create_linear(0, 0, 0, SHEET_H);
  cairo_pattern_add_color_stop_rgb(meadow, 0, 0.85, 0.91, 0.80);
  cairo_pattern_add_color_stop_rgb(meadow, 1, 0.95, 0.90, 0.80);
  cairo_rectangle(cr, 760, 0, SHEET_W - 760, SHEET_H);
  cairo_set_source(cr, meadow);
  cairo_fill(cr);
  cairo_pattern_destroy(meadow);
  // A path across the meadow, as on the town map.
  cairo_move_to(cr, 760, 900);
  cairo_curve_to(cr, 1000, 820, 1200, 980, SHEET_W, 860);
  cairo_set_source_rgba(cr, 0.98, 0.93, 0.84, 1);
  cairo_set_line_width(cr, 46);
  cairo_stroke(cr);

  text(cr, "cupid-art 样张 · contact sheet", 30, 18, 26, ink, true);

  // Cards at design size, with a stand-in portrait and a name on the foot.
  struct CardSample {
    const char* piece;
    const char* name;
    const char* gender;
    Rgba hair;
  };
  const CardSample cards[] = {{"card_base_male", "阿杰", "男", hex(0x6B5A4E)},
                              {"card_base_female", "小雪", "女", hex(0x8A5A4A)}};
  double x = 30;
  for (const CardSample& s : cards) {
    Surface img = draw(s.piece);
    // The card's box as the hand draws it: gender base colour and a 2 px border.
    place(cr, img.get(), x, 70, 0.5);
    portrait(cr, x + 110, 130, s.hair);
    text(cr, s.name, x + 110, 256, 24, ink, true, true);
    text(cr, "疲惫 3", x + 12, 12 + 70, 16, hex(0xD98A3C), true);
    text(cr, s.piece, x, 376, 14, soft);
    x += 250;
  }
  // The alarm at three sizes, beside a warning.
  {
    Surface alarm = draw("icon_alarm");
    place(cr, alarm.get(), 540, 80, 1.0);
    place(cr, alarm.get(), 650, 104, 0.5);
    place(cr, alarm.get(), 712, 116, 0.25);
    place(cr, alarm.get(), 540, 200, 0.5);
    text(cr, "今日到期", 596, 208, 24, from(UiTheme::RED), true);
    place(cr, alarm.get(), 540, 260, 0.34);
    text(cr, "2天", 576, 262, 20, ink, true);
    text(cr, "icon_alarm (96, 48, 24)", 540, 376, 14, soft);
  }

  // Tag bases on cream, and the same over the meadow.
  const char* bases[] = {"tag_base_normal", "tag_base_pull", "tag_base_indulge", "tag_base_hate"};
  const char* titles[] = {"午后的散步", "咖啡馆邂逅", "星空下的约会", "雨夜的争吵"};
  const char* days[] = {"3天", "2天", "5天", "今天截止"};
  for (int i = 0; i < 4; ++i) {
    Surface img = draw(bases[i]);
    for (double ox : {30.0, 800.0}) {
      const double y = 420 + i * 96;
      place(cr, img.get(), ox, y, 0.5);
      text(cr, titles[i], ox + 26, y + 18, 22, ink, true);
      text(cr, days[i], ox + 190, y + 22, 18, i == 3 ? from(UiTheme::RED) : soft, true);
    }
    text(cr, bases[i], 320, 440 + i * 96, 14, soft);
  }

  // EventTag's bubbles, the same way, the tail pointing at the place.
  const char* bubbles[] = {"event_normal", "event_traction", "event_indulge", "event_hatred"};
  for (int i = 0; i < 4; ++i) {
    Surface img = draw(bubbles[i]);
    for (double ox : {30.0, 800.0}) {
      const double y = 810 + i * 96;
      place(cr, img.get(), ox, y, 0.5);
      text(cr, titles[i], ox + 34, y + 12, 22, ink, true);
      text(cr, days[i], ox + 196, y + 16, 18, i == 3 ? from(UiTheme::RED) : soft, true);
      cairo_arc(cr, ox + 135, y + 76, 4, 0, 2 * PI);
      set_source(cr, with_alpha(ink, 0.5));
      cairo_fill(cr);
    }
    text(cr, bubbles[i], 320, 830 + i * 96, 14, soft);
  }

  // Full size, as a 2x screen shows them.
  {
    Surface card = draw("card_base_female");
    place(cr, card.get(), 1040, 60, 0.5 * 1.0);
    Surface male = draw("card_base_male");
    place(cr, male.get(), 1270, 60, 0.5);
    Surface tag = draw("event_traction");
    place(cr, tag.get(), 930, 1200, 1.0);
    Surface base = draw("tag_base_indulge");
    place(cr, base.get(), 380, 1200, 1.0);
    Surface alarm = draw("icon_alarm");
    place(cr, alarm.get(), 220, 1230, 1.0);
    text(cr, "2x:", 30, 1250, 20, soft, true);
  }
  cairo_destroy(cr);
  return write_png(sheet.get(), path);
}

}  // namespace art
