/*
 * Builds the ending collection from its layout and the game's progress, then runs two views that
 * take each other's place, the grid and one ending's card. create() fills the slots first;
 * on_ready() later makes everything transparent and starts the fade, plus the stamp for a focused
 * ending that is unlocked. tap_slot() asks the game anew whether the ending is reached and goes on
 * to open_card() or show_hint(). Slot numbers start at 1 and ENDING_ORDER at 0, so lookups use n -
 * 1.
 */
#include "ui/overlays/ending_collection_overlay.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "audio/sfx.h"
#include "core/game.h"
#include "engine/button.h"
#include "engine/color.h"
#include "engine/image_rect.h"
#include "engine/label.h"
#include "engine/resources.h"
#include "engine/scene_tree.h"
#include "engine/tween.h"
#include "platform/text_format.h"
#include "ui/ui_theme.h"

namespace cupid {

namespace {
// The slot number is appended, so slot 3 is looked up at a path ending in Grid/Slot3.
constexpr const char* SLOT_PATH = "Card/Margin/H/GridWrap/Grid/Slot";
constexpr const char* UNKNOWN_HINT = "该结局尚未解锁。";
// The ending screen's own words before a condition.
constexpr const char* CONDITION_PATTERN = "结局条件：%s";
// Fallback wording, used when the game's ending_condition_hint() is empty; an id not listed here
// gets UNKNOWN_HINT.
constexpr std::array<std::pair<const char*, const char*>, 6> UNLOCK_HINTS{{
    {"fail_ending", "第 30 天考核结束时，没有达成其他任何结局条件。"},
    {"cupid_ending", "第 30 天结束时心动达标，且怨力没有失控。"},
    {"card_fail_ending", "任意一天结算时，手里有过期未打出的行动卡。"},
    {"crash_ending", "与一位人类确立恋人关系，并一起走到了结局（优先于恶魔结局判定）。"},
    {"true_ending", "收集足够的实验线索，终局心动达标且怨力没有失控；需先通关转正或恶魔结局。"},
    {"demon_ending", "第 30 天怨力失控，且自己并未与人类确立恋人。"},
}};

// Stand-in marks on the icon while its picture is not packaged.
constexpr const char* REACHED_MARK = "♥";
constexpr const char* LOCKED_MARK = "?";

constexpr double DIM_FADE = 0.2;
constexpr double CARD_FADE = 0.25;

// Longer than CARD_FADE, which starts at the same moment: the card is opaque at 0.25 s, and the
// stamp begins at 0.35 s.
constexpr double STAMP_WAIT = 0.35;
constexpr double STAMP_FROM_SCALE = 2.4;
constexpr double STAMP_TILT = -8 * std::numbers::pi / 180;  // counter-clockwise
constexpr double STAMP_SETTLE = 0.34;
constexpr double STAMP_FADE = 0.18;

constexpr double HINT_FADE_IN = 0.15;
constexpr double HINT_STAY = 2.4;
constexpr double HINT_FADE_OUT = 0.4;

}  // namespace

std::string EndingCollectionOverlay::unlock_hint(const std::string& ending_id) {
  for (const auto& [id, hint] : UNLOCK_HINTS) {
    if (ending_id == id) return hint;
  }
  return UNKNOWN_HINT;
}

// Keeps the address of the game, so the game must outlive the overlay.
std::unique_ptr<EndingCollectionOverlay> EndingCollectionOverlay::create(const Game& game,
                                                                         const std::string& focused_id) {
  std::unique_ptr<EndingCollectionOverlay> overlay = load_layout<EndingCollectionOverlay>(LAYOUT);
  if (!overlay) overlay = std::make_unique<EndingCollectionOverlay>();  // still modal and closable
  overlay->game_ = &game;
  overlay->focused_ = focused_id;
  EndingCollectionOverlay* self = overlay.get();
  if (auto* close = overlay->find<Button>("CloseBtn")) {
    overlay->links_.push_back(close->pressed.connect([self] { self->dismiss(); }));
    overlay->set_key_buttons({close}, 0, close);
  }
  if (auto* back = overlay->find<Button>("CardBackBtn")) {
    overlay->links_.push_back(back->pressed.connect([self] { self->close_card(); }));
  }
  for (int n = 1; n <= SLOT_COUNT; ++n) overlay->fill_slot(n);
  return overlay;
}

// The number is the place in ENDING_ORDER plus one: true_ending at index 4 gives E5.png.
// Reordering ENDING_ORDER therefore changes an ending's picture as well as its slot.
std::string EndingCollectionOverlay::icon_path(std::string_view ending_id) {
  for (size_t i = 0; i < ENDING_ORDER.size(); ++i) {
    if (ending_id == ENDING_ORDER[i]) return std::string(ICON_DIR) + "E" + std::to_string(i + 1) + ".png";
  }
  return {};
}

Widget* EndingCollectionOverlay::slot(int n) const {
  if (n < 1 || n > SLOT_COUNT) return nullptr;
  return find_path<Widget>(SLOT_PATH + std::to_string(n));
}

// The text mark shows only if the icon still has no image after set_image(). A locked mark keeps
// the layout's colour, since title_color is read for reached endings alone.
void EndingCollectionOverlay::show_icon(ImageRect& icon, const std::string& id, bool reached) const {
  icon.set_image(Resources::shared().image(reached ? icon_path(id) : std::string(ICON_DIR) + LOCK_ICON));
  auto* mark = icon.find<Label>("Mark");
  if (!mark) return;
  mark->set_text(reached ? REACHED_MARK : LOCKED_MARK);
  mark->set_visible(icon.image() == nullptr);
  if (!reached) return;
  if (auto color = Color::from_hex(text_of(game_->_ending_def(id), "title_color"))) mark->set_color(*color);
}

std::string EndingCollectionOverlay::ending_name(const std::string& id) const {
  const std::string name = text_of(game_->_ending_def(id), "name", id);
  return name.empty() ? id : name;
}

// slot() gives nullptr outside 1 to SLOT_COUNT, so the early return also guards the ENDING_ORDER
// lookup.
void EndingCollectionOverlay::fill_slot(int n) {
  Widget* slot_widget = slot(n);
  if (!slot_widget) return;
  const std::string id = ENDING_ORDER[n - 1];
  const bool reached = game_->is_ending_unlocked(id);
  if (auto* icon = slot_widget->find<ImageRect>("Icon")) {
    show_icon(*icon, id, reached);
    // Only an icon that will stamp waits hidden; a locked focus would otherwise stay blank.
    if (id == focused_ && reached) icon->set_opacity(0);
  }
  if (auto* name = slot_widget->find<Label>("NameLabel")) name->set_text(reached ? ending_name(id) : LOCKED_NAME);
  // The children let the pointer through, so a press on the icon or name reaches the slot itself.
  for (const auto& child : slot_widget->children()) UiTheme::set_subtree_mouse_ignore(*child);
  auto* button = dynamic_cast<BaseButton*>(slot_widget);
  if (!button) {
    slot_widget->set_mouse_filter(MouseFilter::ignore);
    return;
  }
  slot_widget->set_mouse_filter(MouseFilter::stop);
  links_.push_back(button->button_down.connect([this, n] { tap_slot(n); }));
}

// Expects n from 1 to SLOT_COUNT; slot 4 reads ENDING_ORDER[3], crash_ending.
void EndingCollectionOverlay::tap_slot(int n) {
  if (!game_) return;
  Sfx::splay("click");
  const std::string id = ENDING_ORDER[n - 1];
  if (game_->is_ending_unlocked(id)) {
    open_card(n);
    return;
  }
  // The content's own wording of the condition, with its numbers, before the built-in one.
  const std::string worded = game_->ending_condition_hint(id);
  show_hint(worded.empty() ? unlock_hint(id) : worded);
}

// Does not ask whether the ending is unlocked; tap_slot() has done that. It returns before
// changing anything if the card or the grid is missing, so the grid is not hidden with nothing to
// replace it.
void EndingCollectionOverlay::open_card(int n) {
  Widget* ending_card = find("EndingCard");
  Widget* grid = find("GridWrap");
  if (!ending_card || !grid || n < 1 || n > SLOT_COUNT) return;
  const std::string id = ENDING_ORDER[n - 1];
  const Value& def = game_->_ending_def(id);
  if (auto* icon = ending_card->find<ImageRect>("CardIcon")) show_icon(*icon, id, true);
  if (auto* name = ending_card->find<Label>("CardName")) {
    name->set_text(ending_name(id));
    if (auto color = Color::from_hex(text_of(def, "title_color"))) name->set_color(*color);
  }
  if (auto* footer = ending_card->find<Label>("CardFooter")) {
    footer->set_text(text_of(def, "footer"));
    footer->set_visible(!footer->text().empty());
  }
  if (auto* condition = ending_card->find<Label>("CardCondition")) {
    const std::string worded = game_->ending_condition_hint(id);
    condition->set_text(fill(CONDITION_PATTERN, {worded.empty() ? unlock_hint(id) : worded}));
  }
  // The hint of a locked ending would read as this one's.
  if (hint_tween_) hint_tween_->kill();
  // Hiding the strip is the tween's last step, so with the tween killed it has to be done here.
  if (Widget* toast = find("HintToast")) toast->hide();
  grid->hide();
  ending_card->show();
  card_ending_ = id;
  if (auto* back = ending_card->find<Button>("CardBackBtn")) set_key_buttons({back}, 0, back);
}

// Undoes open_card(): the grid returns, card_ending_ is emptied, and Enter and Esc go back from
// CardBackBtn to CloseBtn.
void EndingCollectionOverlay::close_card() {
  if (Widget* ending_card = find("EndingCard")) ending_card->hide();
  if (Widget* grid = find("GridWrap")) grid->show();
  card_ending_.clear();
  if (auto* close = find<Button>("CloseBtn")) set_key_buttons({close}, 0, close);
}

// A new hint restarts the strip from transparent. The old tween is killed because its last step
// would hide the strip under the new text. A full run takes 0.15 + 2.4 + 0.4 = 2.95 s.
void EndingCollectionOverlay::show_hint(const std::string& message) {
  auto* toast = find("HintToast");
  if (!toast) return;
  if (auto* label = find<Label>("HintLabel")) label->set_text(message);
  toast->show();
  toast->set_opacity(0);
  if (hint_tween_) hint_tween_->kill();
  hint_tween_ = toast->create_tween();
  hint_tween_->opacity(*toast, 1, HINT_FADE_IN)
      .interval(HINT_STAY)
      .opacity(*toast, 0, HINT_FADE_OUT)
      .callback([toast] { toast->hide(); });
}

void EndingCollectionOverlay::on_ready() {
  OverlayBase::on_ready();
  if (!game_ || !tree()) return;  // a bare layout (a preview) stays as drawn
  // Stays null when nothing is focused, the focused ending is locked, or its icon is missing; then
  // only the fade runs.
  Widget* stamped = nullptr;
  const bool among_six = std::find(ENDING_ORDER.begin(), ENDING_ORDER.end(), focused_) != ENDING_ORDER.end();
  if (!focused_.empty() && among_six && game_->is_ending_unlocked(focused_)) {
    const int n =
        static_cast<int>(std::find(ENDING_ORDER.begin(), ENDING_ORDER.end(), focused_) - ENDING_ORDER.begin()) + 1;
    if (Widget* slot_widget = slot(n)) stamped = slot_widget->find("Icon");
  }
  // Everything starts transparent and is painted while the picture before stays on screen;
  // the fade and the stamp run from the frame the collection is first seen in.
  if (auto* dim = find("Dim")) dim->set_opacity(0);
  if (Widget* c = card()) c->set_opacity(0);
  if (stamped) {
    stamped->set_pivot_centered();
    stamped->set_opacity(0);
  }
  tree()->hold_picture(this);
  tree()->when_picture_shown(this, [this, stamped] {
    fade_in();
    if (stamped) stamp(*stamped);
  });
}

// Two separate tweens, so both fades run at once: the dim ends at 0.2 s, the card at 0.25 s.
void EndingCollectionOverlay::fade_in() {
  if (auto* dim = find("Dim")) dim->create_tween()->opacity(*dim, 1, DIM_FADE);
  if (Widget* c = card()) c->create_tween()->opacity(*c, 1, CARD_FADE);
}

// The callback sets the starting pose, 2.4 times the size and tilted by 8 degrees, while the icon
// is still transparent, so the jump is not seen. along() then makes scale, rotation and opacity
// run together: the icon is opaque after 0.18 s and settles after 0.34 s, with back_out
// overshooting slightly before it rests.
void EndingCollectionOverlay::stamp(Widget& icon) {
  Widget* target = &icon;
  auto tween = icon.create_tween();
  tween->interval(STAMP_WAIT)
      .callback([target] {
        Sfx::splay("chime");
        target->set_scale(STAMP_FROM_SCALE);
        target->set_rotation(STAMP_TILT);
      })
      .scale(icon, 1, STAMP_SETTLE, Ease::back_out)
      .along()
      .rotation(icon, 0, STAMP_SETTLE, Ease::back_out)
      .along()
      .opacity(icon, 1, STAMP_FADE);
}

}  // namespace cupid
