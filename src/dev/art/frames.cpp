// The stretchable frames: the common button in three states, the handbook's two tabs and the
// skit's speech bubble. They are nine-patch pictures, so each is drawn at one texel per unit of
// the patch borders its layout gives (corners and rims stay inside those borders, and the
// middle bands are plain enough to stretch either way).
#include <algorithm>
#include <cmath>

#include "ink.h"
#include "pieces.h"

namespace art {

namespace {

// A rectangle with elliptical corners: rx across, ry_top and ry_bottom down.
void soft_rect(cairo_t* cr, double x, double y, double w, double h, double rx, double ry_top, double ry_bottom) {
  auto corner = [&](double cx, double cy, double ry, double a0, double a1) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, a0, a1);
    cairo_restore(cr);
  };
  cairo_new_sub_path(cr);
  corner(x + w - rx, y + ry_top, ry_top, -TURN / 4, 0);
  corner(x + w - rx, y + h - ry_bottom, ry_bottom, 0, TURN / 4);
  corner(x + rx, y + h - ry_bottom, ry_bottom, TURN / 4, TURN / 2);
  corner(x + rx, y + ry_top, ry_top, TURN / 2, 3 * TURN / 4);
  cairo_close_path(cr);
}

// A texel-exact scale: frames are drawn at 1 texel per patch unit (and --scale zooms alike).
double frame_scale(double scale) { return scale / SCALE; }

struct ButtonLook {
  Rgba top, bottom, rim, lip, lip_deep;
  double sink;   // how far the face has gone down into its lip
  bool glint;    // a sparkle in the upper right corner
  bool halo;     // a warm glow around the rim (hover)
};

ButtonLook button_look(ButtonState state) {
  switch (state) {
    case ButtonState::hover:
      return {hex(0xFFFFFF), hex(0xFFF4E4), hex(0xF5B84C), hex(0xF2B7A0), hex(0xE39A86), 0, true, true};
    case ButtonState::pressed:
      return {hex(0xFBE6EC), hex(0xFFF3F5), hex(0xE995AC), hex(0xE6A2B5), hex(0xD98CA2), 3.5, false, false};
    case ButtonState::normal:
      break;
  }
  return {hex(0xFFFFFF), hex(0xFFEFF3), hex(0xF2AFC2), hex(0xF0A7BB), hex(0xE08FA7), 0, true, false};
}
}  // namespace

Surface common_button(ButtonState state, double scale) {
  const ButtonLook look = button_look(state);
  Canvas c(BUTTON_W, BUTTON_H, frame_scale(scale));
  cairo_t* cr = c.cr();
  // Face 2..67 high, lip 5 below it, a soft shadow under the lip: every corner stays within
  // the borders 24 / 14 / 24 / 16.
  const double x = 3, w = BUTTON_W - 6, face_h = 65, lip = 5;
  const double y = 2 + look.sink;
  const double rx = 18, ry_top = 11, ry_bottom = 8;
  const PathFn lip_shape = [&](cairo_t* p) { soft_rect(p, x, 2 + lip, w, face_h, rx, ry_top, ry_bottom); };
  const PathFn face = [&](cairo_t* p) { soft_rect(p, x, y, w, face_h - look.sink * 0.4, rx, ry_top, ry_bottom); };
  if (look.halo) drop_shadow(c, lip_shape, hex(0xF5B84C, 0.35), 2.4, 0, 0);
  drop_shadow(c, lip_shape, hex(0x5C4533, 0.22), 2.2, 0, 1.6);
  fill_vertical(c, lip_shape, look.lip, look.lip_deep, 2 + lip, 2 + lip + face_h);
  fill_vertical(c, face, look.top, look.bottom, y, y + face_h);
  if (look.sink > 0) {
    inner_rim(c, face, hex(0xC9708C, 0.35), 5);
  } else {
    gloss(c, face, y, y + face_h * 0.5, 0.55);
    inner_rim(c, face, with_alpha(look.rim, 0.25), 6);
  }
  face(cr);
  stroke(cr, look.rim, 1.6);
  // A thin light just inside the top edge.
  cairo_save(cr);
  face(cr);
  cairo_clip(cr);
  soft_rect(cr, x + 4, y + 2.2, w - 8, face_h - 8, rx - 4, ry_top - 2, ry_bottom);
  set_source(cr, with_alpha(hex(0xFFFFFF), look.sink > 0 ? 0.3 : 0.8));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_restore(cr);
  if (look.glint) {
    sparkle(cr, BUTTON_W - 15, 9, 8);
    fill(cr, look.halo ? hex(0xF5B84C) : hex(0xF7C3D2));
  }
  return c.finish();
}

Surface handbook_tab(bool selected, double scale) {
  Canvas c(TAB_W, TAB_H, frame_scale(scale));
  cairo_t* cr = c.cr();
  // Top corners 20 round, foot corners 8, inside the borders 26 / 24 / 26 / 24.
  const double x = 2, y = 2, w = TAB_W - 4, h = TAB_H - 5;
  const PathFn shape = [&](cairo_t* p) { soft_rect(p, x, y, w, h, 20, 20, 8); };
  if (selected) {
    drop_shadow(c, shape, hex(0xC2437A, 0.3), 2.0, 0, 1.5);
    fill_vertical(c, shape, hex(0xF4A7C0), hex(0xE07C9E), y, y + h);
    gloss(c, shape, y, y + h * 0.45, 0.35);
    inner_rim(c, shape, hex(0xB8466F, 0.3), 5);
    shape(cr);
    stroke(cr, hex(0xD86D93), 1.4);
    soft_rect(cr, x + 3.5, y + 2.5, w - 7, h - 6, 17, 17, 6);
    stroke(cr, hex(0xFFFFFF, 0.45), 1.1);
    sparkle(cr, TAB_W - 12, 11, 8);
    fill(cr, hex(0xFFF3C8));
    cairo_arc(cr, TAB_W - 19, 18, 1.3, 0, TURN);
    fill(cr, hex(0xFFFFFF, 0.9));
  } else {
    drop_shadow(c, shape, hex(0x8A6A55, 0.14), 1.6, 0, 1.2);
    fill_vertical(c, shape, hex(0xFFF7F2), hex(0xFAE6DD), y, y + h);
    gloss(c, shape, y, y + h * 0.5, 0.5);
    shape(cr);
    stroke(cr, hex(0xF0D2C5), 2.0);
  }
  return c.finish();
}

Surface talk_bubble(bool player, double scale) {
  Canvas c(TALK_W, TALK_H, frame_scale(scale));
  cairo_t* cr = c.cr();
  // Corners 13 round inside the borders 16 / 16 / 16 / 18; the shadow sits in the foot border.
  // The player's own lines are blush pink, with the heart on the other side.
  const double x = 2, y = 1, w = TALK_W - 4, h = TALK_H - 6;
  const PathFn shape = [&](cairo_t* p) { rounded_rect(p, x, y, w, h, 13); };
  drop_shadow(c, shape, hex(0x1A0F1A, 0.22), 2.6, 0, 2.4);
  if (player) {
    fill_vertical(c, shape, hex(0xFFF1F5), hex(0xFFE1EA), y, y + h);
    inner_rim(c, shape, hex(0xF3A9C0, 0.45), 5);
  } else {
    fill_vertical(c, shape, hex(0xFFFCF8), hex(0xFFF2F5), y, y + h);
    inner_rim(c, shape, hex(0xF6CCD9, 0.45), 5);
  }
  shape(cr);
  stroke(cr, player ? hex(0xEFA3BA) : hex(0xF2BFCF), 2.0);
  // A little heart in a lower corner, below where text can reach.
  heart(cr, player ? 10 : TALK_W - 10, TALK_H - 12, 6);
  fill(cr, player ? hex(0xFF7FA3, 0.8) : hex(0xF5A8C0, 0.75));
  return c.finish();
}

}  // namespace art
