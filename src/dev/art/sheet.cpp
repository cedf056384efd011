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
constexpr int SHEET_W = 1500, SHEET_H = 2440;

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

// A frame stretched as its layout stretches it: corners at one texel per unit, edges and
// centre stretched, with the patch borders (left, top, right, bottom) in texels.
void stretch(cairo_t* cr, cairo_surface_t* s, const double patch[4], double x, double y, double w, double h) {
  const double iw = cairo_image_surface_get_width(s), ih = cairo_image_surface_get_height(s);
  const double sx[4] = {0, patch[0], iw - patch[2], iw}, sy[4] = {0, patch[1], ih - patch[3], ih};
  const double dx[4] = {x, x + patch[0], x + w - patch[2], x + w}, dy[4] = {y, y + patch[1], y + h - patch[3], y + h};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const double src_w = sx[col + 1] - sx[col], src_h = sy[row + 1] - sy[row];
      const double dst_w = dx[col + 1] - dx[col], dst_h = dy[row + 1] - dy[row];
      if (src_w <= 0 || src_h <= 0 || dst_w <= 0 || dst_h <= 0) continue;
      cairo_save(cr);
      cairo_rectangle(cr, dx[col], dy[row], dst_w, dst_h);
      cairo_clip(cr);
      cairo_translate(cr, dx[col], dy[row]);
      cairo_scale(cr, dst_w / src_w, dst_h / src_h);
      cairo_set_source_surface(cr, s, -sx[col], -sy[row]);
      cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
      cairo_paint(cr);
      cairo_restore(cr);
    }
  }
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
// The second half of the sheet: the frames stretched as the screens stretch them, the card
// faces in the hand and at the deal, the small icons and the ending medallions.
void new_pictures(cairo_t* cr, const Rgba& ink, const Rgba& soft) {
  const double top = 1500;
  cairo_move_to(cr, 0, top - 10);
  cairo_line_to(cr, SHEET_W, top - 10);
  set_source(cr, with_alpha(soft, 0.4));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Buttons: the title's three at 164 x 60, the introduction's at 427 x 75.
  const double button_patch[4] = {24, 14, 24, 16};
  const char* states[] = {"com_btn_nml", "com_btn_hover", "com_btn_press"};
  for (int i = 0; i < 3; ++i) {
    Surface img = draw(states[i]);
    stretch(cr, img.get(), button_patch, 30 + i * 180, top + 10, 164, 60);
    text(cr, "继续游戏", 30 + i * 180 + 82, top + 24 + (i == 2 ? 3 : 0), 24, ink, true, true);
    text(cr, states[i], 30 + i * 180, top + 76, 14, soft);
    stretch(cr, img.get(), button_patch, 30 + i * 450, top + 110, 427, 75);
    text(cr, "我知道了，开始吧", 30 + i * 450 + 213, top + 126 + (i == 2 ? 3 : 0), 28, hex(0xE07A8F), true, true);
  }
  // Tabs: selected (tab_unselect) with white caption, the other with ink.
  const double tab_patch[4] = {26, 24, 26, 24};
  {
    Surface on = draw("tab_unselect"), off = draw("tab_select");
    stretch(cr, on.get(), tab_patch, 600, top + 14, 180, 56);
    text(cr, "事件记录", 690, top + 26, 24, hex(0xFFFFFF), true, true);
    stretch(cr, off.get(), tab_patch, 790, top + 14, 180, 56);
    text(cr, "角色关系", 880, top + 26, 24, hex(0x3E4967), true, true);
    text(cr, "tab_unselect (selected) · tab_select", 600, top + 76, 14, soft);
  }
  // The skit bubble, one line and three lines tall.
  const double talk_patch[4] = {16, 16, 16, 18};
  {
    Surface talk = draw("com_talk_bg"), own = draw("com_talk_bg_self");
    stretch(cr, talk.get(), talk_patch, 30, top + 210, 670, 84);
    text(cr, "考核官", 56, top + 222, 22, hex(0x2B3B70), true);
    text(cr, "你要去的地方叫姻缘之城。", 56, top + 252, 22, hex(0x2B3B70));
    stretch(cr, own.get(), talk_patch, 760, top + 210, 670, 150);
    text(cr, "你", 1382, top + 222, 22, hex(0x2B3B70), true);
    text(cr, "那考核呢？我要怎么知道自己做得好不好？", 786, top + 252, 22, hex(0x2B3B70));
    text(cr, "com_talk_bg · com_talk_bg_self (the player)", 30, top + 300, 14, soft);
    Surface badge = draw("title_badge");
    place(cr, badge.get(), 1060, top + 720, 0.5);
    place(cr, badge.get(), 1190, top + 700, 1.0);
    text(cr, "title_badge", 1060, top + 880, 14, soft);
  }
  // Card faces: in the hand (104 x 148 under their texts) and at the deal, halved.
  const char* faces[] = {"img_card_traction", "img_card_indulge", "img_card_hatred"};
  const char* kinds[] = {"牵引卡", "纵情卡", "恨意卡"};
  for (int i = 0; i < 3; ++i) {
    Surface face = draw(faces[i]);
    const double hx = 30 + i * 124, hy = top + 380;
    const double patch[4] = {10, 10, 10, 10};
    stretch(cr, face.get(), patch, hx, hy, 104, 148);
    text(cr, kinds[i], hx + 52, hy + 70, 22, ink, true, true);
    text(cr, "6天", hx + 52, hy + 122, 16, soft, true, true);
    place(cr, face.get(), 440 + i * 190, top + 380, 0.25);
    text(cr, faces[i], 440 + i * 190, top + 652, 14, soft);
  }
  // Icons at their screen size and twice it.
  {
    const char* icons[] = {"icon_energy", "img_icon_time"};
    for (int i = 0; i < 2; ++i) {
      Surface icon = draw(icons[i]);
      place(cr, icon.get(), 1040 + i * 120, top + 390, 22.0 / 64);
      place(cr, icon.get(), 1070 + i * 120, top + 380, 44.0 / 64);
      text(cr, icons[i], 1040 + i * 120, top + 432, 14, soft);
    }
    Surface add = draw("slot_add"), card = draw("slot_card");
    place(cr, add.get(), 1040, top + 470, 90.0 / 160);
    place(cr, card.get(), 1160, top + 470, 90.0 / 160);
    text(cr, "slot_add · slot_card", 1040, top + 566, 14, soft);
  }
  // Ending medallions at the collection's size and smaller.
  const char* endings[] = {"E1", "E2", "E3", "E4", "E5", "E6", "ending_lock"};
  for (int i = 0; i < 7; ++i) {
    Surface medal = draw(endings[i]);
    place(cr, medal.get(), 30 + i * 130, top + 700, 116.0 / 240);
    place(cr, medal.get(), 30 + i * 130 + 40, top + 826, 48.0 / 240);
    text(cr, endings[i], 30 + i * 130, top + 880, 14, soft);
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
  new_pictures(cr, ink, soft);
  cairo_destroy(cr);
  return write_png(sheet.get(), path);
}

}  // namespace art
