// The head-up display of the game screen: day and weekday, action points, the two scores and
// the night tint of the town.
#include "audio/sfx.h"
#include "core/event_instance.h"
#include "core/game.h"
#include "core/safe_int.h"
#include "engine/image_rect.h"
#include "engine/label.h"
#include "engine/resources.h"
#include "platform/text_format.h"
#include "ui/game_screen.h"
#include "ui/town_background.h"

namespace cupid {

namespace {

constexpr const char* DAY_FORMAT = "考核第 %d / %d 天 · %s";
constexpr const char* NIGHT_NOTICE = "🌙 周末夜晚：丘比特夜间工作，纵情与恨意事件更容易出现";
constexpr Vec2 AP_ICON_SIZE{22, 22};
// Stands in for the energy icon while its picture is not packaged.
constexpr const char* AP_GLYPH = "⚡";

std::unique_ptr<Widget> ap_icon() {
  std::unique_ptr<Widget> icon;
  if (auto picture = Resources::shared().image(GameScreen::AP_ICON)) {
    auto image = std::make_unique<ImageRect>();
    image->set_image(picture);
    image->set_stretch(Stretch::keep_aspect);
    image->set_expand(true);  // drawn at the icon size, whatever the picture's
    icon = std::move(image);
  } else {
    auto glyph = std::make_unique<Label>(AP_GLYPH);
    glyph->set_font_size(AP_ICON_SIZE.y);
    glyph->set_align(HAlign::center, VAlign::center);
    glyph->set_color(Color::rgb(0.96, 0.72, 0.30));
    icon = std::move(glyph);
  }
  icon->set_name("ApIcon");
  icon->set_custom_minimum_size(AP_ICON_SIZE);
  icon->set_v_size_flags(SIZE_SHRINK_CENTER);
  return icon;
}

}  // namespace

void GameScreen::_refresh_hud() {
  if (!game_) return;
  if (auto* day = find<Label>("DayLabel")) {
    day->set_text(fill(DAY_FORMAT, {std::to_string(game_->day), std::to_string(game_->total_days()),
                                    game_->weekday_name(game_->day)}));
  }
  if (Widget* row = find("ApRow")) {
    std::vector<Widget*> icons;
    for (const auto& child : row->children()) {
      if (child->name() == "ApIcon") icons.push_back(child.get());
    }
    const int total = game_->config().b_int("ap_per_day", 3);
    // Points of confirmed arrangements are spent (grey); those of complete ones still to be
    // confirmed are only reserved (faded), so filling slots never looks like spending.
    int reserved = 0;
    for (const EventPtr& ev : game_->active_events) {
      if (!ev->arrange_confirmed && game_->assignment_is_complete(ev.get())) reserved = saturating_add(reserved, ev->ap_cost());
    }
    const int available = game_->available_ap();
    const int unspent = saturating_add(available, reserved);
    auto tint = [&](int i) { return i >= unspent ? SPENT_AP_TINT : i >= available ? RESERVED_AP_TINT : Color{}; };
    // The icons stay while the day's points number the same; spending only greys them.
    if (static_cast<int>(icons.size()) != total) {
      for (Widget* icon : icons) retire(row->remove_child(*icon));
      icons.clear();
      for (int i = 0; i < total; ++i) icons.push_back(&row->add_child(ap_icon()));
    }
    for (int i = 0; i < total; ++i) icons[i]->set_modulate(tint(i));
  }
  const bool night = game_->is_night(game_->day);
  if (auto* bg = find<TownBackground>("img_bg")) {
    bg->set_night(night);
    // The drawn town has its own night; only the packaged picture needs the tint.
    const bool tint = night && bg->picture();
    bg->set_self_modulate(tint ? NIGHT_BG_TINT : Color::rgb(1, 1, 1));
  }
  if (night && night_notice_day_ != game_->day) {
    night_notice_day_ = game_->day;
    toast(NIGHT_NOTICE);
  }
  if (auto* love = find<Label>("LoveValue")) love->set_text(std::to_string(game_->love));
  if (auto* hate = find<Label>("HateValue")) hate->set_text(std::to_string(game_->hate));
}

}  // namespace cupid
