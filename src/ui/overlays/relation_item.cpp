#include "ui/overlays/relation_item.h"

#include <array>
#include <string>

#include "engine/label.h"
#include "platform/text_format.h"
#include "ui/overlays/overlay_base.h"
#include "ui/portrait_rect.h"

namespace cupid {

namespace {

constexpr const char* DIRECTION = "%s 对 %s";

struct ChipColor {
  std::string_view label;
  Color color;
};

constexpr std::array<ChipColor, 4> CHIP_COLORS{{
    {"恋人", theme_detail::hex(0xC2437A)},
    {"暧昧", theme_detail::hex(0xE78BA8)},
    {"朋友", theme_detail::hex(0xF2B3C7)},
    {"仇人", theme_detail::hex(0x5B8DB8)},
}};
constexpr Color OTHER_CHIP = theme_detail::hex(0xAEB3BC);
constexpr Color INK = theme_detail::hex(0x3E4967);
// White text stays readable on every chip but the palest, which takes the ink instead.
constexpr double PALE_CHIP_FROM = 0.74;

Color chip_text_color(const Color& chip) {
  const double lightness = 0.299 * chip.r + 0.587 * chip.g + 0.114 * chip.b;
  return lightness >= PALE_CHIP_FROM ? INK : Color{1, 1, 1, 1};
}

void put(const Widget& row, const std::string& name, const std::string& text) {
  if (auto* label = row.find<Label>(name)) label->set_text(text);
}

void paint_chip(const Widget& row, const std::string& name, const Color& color) {
  auto* chip = row.find<PanelContainer>(name);
  if (chip == nullptr) return;
  BoxStyle style = chip->style();
  style.background = color;
  chip->set_style(style);
}

}  // namespace

Color RelationItem::chip_color(std::string_view label) {
  for (const ChipColor& c : CHIP_COLORS) {
    if (c.label == label) return c.color;
  }
  return OTHER_CHIP;
}

std::unique_ptr<RelationItem> RelationItem::make(const Person& p, const RelationEntry& relation) {
  std::unique_ptr<RelationItem> row = OverlayBase::load_layout<RelationItem>(LAYOUT);
  if (!row) row = std::make_unique<RelationItem>();
  const Person* other = relation.other.get();
  const std::string mine = p.display_name();
  const std::string theirs = other != nullptr ? other->display_name() : "";
  if (auto* portrait = row->find<PortraitRect>("Portrait")) portrait->set_person(other);
  put(*row, "NameLabel", theirs);
  put(*row, "DirLabel0", fill(DIRECTION, {mine, theirs}));
  put(*row, "ValueLabel0", std::to_string(relation.aff_out));
  put(*row, "DirLabel1", fill(DIRECTION, {theirs, mine}));
  put(*row, "ValueLabel1", std::to_string(relation.aff_in));
  const Color chip = chip_color(relation.label);
  for (const char* line : {"0", "1"}) {
    put(*row, std::string("ChipLabel") + line, relation.label);
    if (auto* text = row->find<Label>(std::string("ChipLabel") + line)) text->set_color(chip_text_color(chip));
    paint_chip(*row, std::string("Chip") + line, chip);
  }
  UiTheme::set_subtree_mouse_ignore(*row);
  return row;
}

}  // namespace cupid
