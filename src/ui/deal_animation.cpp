// A newly dealt card flies up in the middle of the screen, holds a moment, then shrinks into
// the hand. Purely for show: it ignores the pointer and the game stays playable beneath.
#include "core/game.h"
#include "engine/box_container.h"
#include "engine/center_container.h"
#include "engine/image_rect.h"
#include "engine/label.h"
#include "engine/panel.h"
#include "engine/panel_container.h"
#include "engine/resources.h"
#include "engine/tween.h"
#include "platform/text_format.h"
#include "ui/card_faces.h"
#include "ui/card_days.h"
#include "ui/game_screen.h"
#include "ui/ui_theme.h"

namespace cupid {

namespace {

// Slightly smaller than the card on top, so a sheet shows only where its turn pushes a corner past
// the card's edge.
constexpr Vec2 SHEET_SIZE{360, 545};
constexpr Vec2 CARD_SIZE{370, 556};
constexpr double SHEET_TURNS[] = {-7, 6};
constexpr double FACE_INSET = 12;
constexpr Vec2 CHIP_AT{22, 22};
constexpr Vec2 CHIP_ICON{22, 22};
constexpr double CHIP_GAP = 6;
// Stands in for the clock picture while it is not packaged.
constexpr const char* CLOCK_GLYPH = "⏰ ";
constexpr double STRIP_H = 46;
constexpr double STRIP_BOTTOM = 12;
constexpr Color INK = theme_detail::hex(0x3E4967);
constexpr double PI = 3.14159265358979;

constexpr double START_SCALE = 0.15;
constexpr double POP = 0.3;
constexpr double APPEAR = 0.2;
constexpr double HOLD = 0.9;
constexpr double LEAVE = 0.3;
constexpr double END_SCALE = 0.24;
constexpr double HAND_LEFT = 26;
// Same distance as HAND_RIGHT_CLOSED in detail_panel.cpp, the hand bar's right edge while the
// panel is closed. Change the two together, or the card lands beside the bar's middle.
constexpr double HAND_RIGHT_RESERVE = 467;
constexpr double HAND_CENTER_ABOVE_BOTTOM = 120;

// Anchors at the parent's middle, with offsets of half the size each way: 370 x 556 gives
// -185..185 and -278..278. The centred pivot lets a sheet turn about its own middle.
std::unique_ptr<Widget> centred_box(Vec2 size) {
  auto box = std::make_unique<Widget>();
  box->set_anchors(0.5, 0.5, 0.5, 0.5);
  box->set_offsets(-size.x / 2, -size.y / 2, size.x / 2, size.y / 2);
  box->set_pivot_centered();
  box->set_mouse_filter(MouseFilter::ignore);
  return box;
}

// Offsets are edges, not a size, so width and height are added to the corner.
std::unique_ptr<Widget> flat(const Color& bg, double radius, const Rect& r) {
  auto panel = std::make_unique<Panel>();
  panel->set_style(UiTheme::stylebox(bg, radius));
  panel->set_offsets(r.x, r.y, r.x + r.w, r.y + r.h);
  panel->set_mouse_filter(MouseFilter::ignore);
  return panel;
}

}  // namespace

// Builds everything under one layer and animates just that layer, so sheets, face and texts move,
// scale and fade as one. The sheets go in first and so lie behind the card.
void GameScreen::_play_deal_anim(const std::string& card_type, const std::string& card_name, int expires_day) {
  auto layer = std::make_unique<Widget>();
  layer->set_name("DealLayer");
  layer->set_mouse_filter(MouseFilter::ignore);
  layer->set_pivot_centered();

  for (double turn : SHEET_TURNS) {
    auto sheet = centred_box(SHEET_SIZE);
    sheet->add_child(flat(Color{1, 1, 1, 0.96}, 18, {0, 0, SHEET_SIZE.x, SHEET_SIZE.y}));
    sheet->set_rotation(turn * PI / 180);
    layer->add_child(std::move(sheet));
  }
  auto card = centred_box(CARD_SIZE);
  card->add_child(flat(Color::rgb(1, 1, 1), 16, {0, 0, CARD_SIZE.x, CARD_SIZE.y}));
  const Rect face_rect{FACE_INSET, FACE_INSET, CARD_SIZE.x - 2 * FACE_INSET, CARD_SIZE.y - 2 * FACE_INSET};
  const CardFace* face = card_face(card_type);
  // Null for a type without a face entry as well as for a face whose picture cannot be had; either
  // way a tinted panel with a glyph takes its place.
  auto picture = face ? Resources::shared().image(face->image) : nullptr;
  if (picture) {
    auto image = std::make_unique<ImageRect>();
    image->set_image(picture);
    image->set_stretch(Stretch::cover);
    image->set_offsets(face_rect.x, face_rect.y, face_rect.right(), face_rect.bottom());
    card->add_child(std::move(image));
  } else {
    card->add_child(flat(UiTheme::card_type_color(card_type).lightened(0.45), 12, face_rect));
    auto glyph = UiTheme::label(face ? face->glyph : "💌", 120);
    // Ends at 544 - 60 = 484, so the glyph's box stays clear of the name strip, which begins at
    // 498.
    glyph->set_offsets(face_rect.x, face_rect.y, face_rect.right(), face_rect.bottom() - 60);
    card->add_child(std::move(glyph));
  }
  auto chip = UiTheme::panel(Color{1, 1, 1, 0.92}, 12);
  chip->set_offsets(CHIP_AT.x, CHIP_AT.y, CHIP_AT.x, CHIP_AT.y);
  const std::string days = card_days_text(*game_, expires_day);
  if (auto clock = Resources::shared().image(CARD_TIME_ICON)) {
    auto row = std::make_unique<HBox>();
    row->set_separation(CHIP_GAP);
    auto icon = std::make_unique<ImageRect>();
    icon->set_image(clock);
    icon->set_stretch(Stretch::keep_aspect);
    icon->set_expand(true);
    icon->set_custom_minimum_size(CHIP_ICON);
    icon->set_v_size_flags(SIZE_SHRINK_CENTER);
    row->add_child(std::move(icon));
    row->add_child(UiTheme::label(days, 22, INK, UiTheme::BOLD));
    chip->add_child(std::move(row));
  } else {
    chip->add_child(UiTheme::label(CLOCK_GLYPH + days, 22, INK, UiTheme::BOLD));
  }
  card->add_child(std::move(chip));
  // Top at 556 - 12 - 46 = 498, bottom at 544, flush with the face's lower edge.
  auto strip = flat(Color{1, 1, 1, 0.92}, 0,
                    {FACE_INSET, CARD_SIZE.y - STRIP_BOTTOM - STRIP_H, CARD_SIZE.x - 2 * FACE_INSET, STRIP_H});
  auto name = UiTheme::label(card_name, 26, INK, UiTheme::BOLD);
  name->set_full_rect();
  strip->add_child(std::move(name));
  card->add_child(std::move(strip));
  layer->add_child(std::move(card));

  Widget& added = add_child(std::move(layer));
  added.set_full_rect();
  // Small and transparent before the tween's first step, or the card could flash at full size.
  added.set_scale(START_SCALE);
  added.set_opacity(0);
  const Vec2 screen = size();
  // On a 1920 x 1080 screen the hand's centre is ((26 + 1920 - 467) / 2, 1080 - 120) = (739.5,
  // 960). The layer fills the screen and scales about its middle, so moving it by (-220.5, 420)
  // brings the card there.
  const Vec2 hand_center{(HAND_LEFT + screen.x - HAND_RIGHT_RESERVE) / 2, screen.y - HAND_CENTER_ABOVE_BOTTOM};
  const Vec2 shift = hand_center - screen * 0.5;
  // Steps joined by along() run together, those after chain() wait: 0.3 s in, 0.9 s still, 0.3 s
  // out, 1.5 s in all.
  auto run = added.create_tween();
  run->scale(added, 1, POP, Ease::back_out).along().opacity(added, 1, APPEAR);
  run->chain().interval(HOLD);
  run->chain().position(added, shift, LEAVE, Ease::cubic_in).along().scale(added, END_SCALE, LEAVE, Ease::cubic_in)
      .along().opacity(added, 0, LEAVE, Ease::cubic_in);
  // Must stay last: it removes the layer from the screen once it has faded out. Each deal has its
  // own layer and tween, so overlapping deals do not disturb one another.
  run->chain().callback([&added] { added.queue_free(); });
}

}  // namespace cupid
