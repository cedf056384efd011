/*
 * Builds the tag that stands for one event on the town map and sets its look from the game's
 * state. A tag is created once from its layout, then set up again whenever events or the selection
 * change, so setup must overwrite whatever the previous call left. The required card types pick
 * the bubble picture, the game supplies the days left, and the faces are rebuilt only when they
 * differ from those remembered.
 */
#include "ui/event_tag.h"

#include "core/event_instance.h"
#include "core/game.h"
#include "engine/image_rect.h"
#include "ui/avatar_bubble.h"
#include "engine/label.h"
#include "engine/layout_loader.h"
#include "engine/resources.h"
#include "engine/widget_registry.h"
#include "platform/dev_log.h"
#include "platform/text_format.h"
#include "ui/ui_widgets.h"

namespace cupid {

namespace {

constexpr const char* DUE_TODAY = "今天截止";
constexpr const char* DAYS_LEFT = "%d天";
constexpr const char* DUE_IN_DAYS = "%d天后截止";
constexpr const char* CANNOT_LOAD = "无法加载事件标签：%s";

// The bubble of each card kind, and the flat box that stands in while its picture is missing.
struct KindLook {
  const char* kind;
  const char* image;
  const char* fallback;
};

// The card kinds in the order that decides an event's kind, then the look of an event that
// needs no card.
constexpr KindLook KIND_LOOKS[] = {
    {"牵引", "assets/ui_res/res_gamescreen/event_traction.png", "FallbackTraction"},
    {"纵情", "assets/ui_res/res_gamescreen/event_indulge.png", "FallbackIndulge"},
    {"恨意", "assets/ui_res/res_gamescreen/event_hatred.png", "FallbackHatred"},
    {"", "assets/ui_res/res_gamescreen/event_normal.png", "FallbackNormal"},
};
// Must stay the last row: the search skips it by address and returns it when no other kind
// matches.
constexpr const KindLook& NO_CARD_LOOK = KIND_LOOKS[std::size(KIND_LOOKS) - 1];

bool lists_text(const Value& list, std::string_view text) {
  for (const Value& item : list) {
    if (item.is_string() && item.get_ref<const std::string&>() == text) return true;
  }
  return false;
}

// Only required card types count: an event that merely accepts a card looks like one that
// needs none.
const KindLook& look_for(const EventInstance& event) {
  // Table order wins over list order: an event requiring 恨意 and 牵引 gets the 牵引 look.
  const Value& required = event.required_card_types();
  for (const KindLook& look : KIND_LOOKS) {
    if (&look != &NO_CARD_LOOK && lists_text(required, look.kind)) return look;
  }
  return NO_CARD_LOOK;
}

// Zero and negative counts both read 今天截止; 3 gives "3天".
std::string deadline_text(int remaining_days) {
  if (remaining_days <= 0) return DUE_TODAY;
  return fill(DAYS_LEFT, {std::to_string(remaining_days)});
}

}  // namespace

std::string deadline_sentence(int remaining_days) {
  if (remaining_days <= 0) return DUE_TODAY;
  return fill(DUE_IN_DAYS, {std::to_string(remaining_days)});
}

std::unique_ptr<EventTag> EventTag::create() {
  if (!WidgetRegistry::shared().has(CLASS_NAME)) register_ui_widgets();
  std::unique_ptr<Widget> root = LayoutLoader().load(LAYOUT);
  if (auto* tag = dynamic_cast<EventTag*>(root.get())) {
    // The cast succeeded, so ownership moves to the returned pointer; without the release both
    // pointers would delete the tag.
    root.release();
    return std::unique_ptr<EventTag>(tag);
  }
  devlog::error(fill(CANNOT_LOAD, {LAYOUT}));
  // Callers get a tag even when the layout fails; setup checks each part it looks up, so a bare
  // tag passes through it.
  return std::make_unique<EventTag>();
}

void EventTag::setup(const Game& game, const EventInstance& event, bool selected) {
  const KindLook& look = look_for(event);
  std::shared_ptr<Image> picture = Resources::shared().image(look.image);
  if (auto* bubble = find<ImageRect>("Bubble")) bubble->set_image(picture);
  // Every box is set, not just the matching one, because a reused tag may still show another
  // kind's box.
  for (const KindLook& other : KIND_LOOKS) {
    if (Widget* box = find(other.fallback)) box->set_visible(!picture && &other == &look);
  }
  if (auto* title = find<Label>("Title")) title->set_text(event.title());
  if (auto* days = find<Label>("Days")) days->set_text(deadline_text(game.days_to_act(event)));
  if (Widget* frame = find("SelectFrame")) frame->set_visible(selected);
  const bool arranged = game.assignment_is_complete(&event) && event.arrange_confirmed;
  if (Widget* mark = find("Arranged")) mark->set_visible(arranged);
  show_faces(event);
}

void EventTag::show_faces(const EventInstance& event) {
  Widget* row = find("Bubbles");
  if (!row) return;
  std::vector<PersonPtr> placed;
  for (const PersonPtr& p : event.assigned) {
    if (p) placed.push_back(p);
  }
  // Compares pointers in order, so swapping two people also rebuilds the row; the count catches a
  // row whose children no longer match.
  if (placed != faces_ || row->child_count() != static_cast<int>(placed.size())) {
    row->remove_all_children();
    for (const PersonPtr& p : placed) {
      auto bubble = AvatarBubble::create();
      bubble->set_custom_minimum_size({FACE_SIZE, FACE_SIZE});
      bubble->set_person(p);
      row->add_child(std::move(bubble));
    }
    faces_ = std::move(placed);
  }
  // An assigned card keeps the row visible even with no faces.
  row->set_visible(!faces_.empty() || event.assigned_card != nullptr);
}

}  // namespace cupid
