// The detail panel of the selected event: title, description, chips, the meta line, one box
// per person slot and the card box, the readiness hint and the confirm button, and the slide
// that brings it in from the right edge.
#include <algorithm>
#include <cstdlib>

#include "audio/sfx.h"
#include "core/game.h"
#include "core/text_table.h"
#include "engine/button.h"
#include "engine/image_rect.h"
#include "engine/label.h"
#include "engine/layout_loader.h"
#include "engine/panel_container.h"
#include "ui/event_tag.h"
#include "engine/resources.h"
#include "engine/scene_tree.h"
#include "engine/scroll_container.h"
#include "engine/tween.h"
#include "platform/text_format.h"
#include "ui/card_faces.h"
#include "ui/detail_chips.h"
#include "ui/game_screen.h"
#include "ui/portrait_rect.h"
#include "ui/sliding_panel.h"
#include "ui/ui_theme.h"

namespace cupid {

namespace {

constexpr const char* SLOT_CHAR_BOX = "scenes/ui_parts/slot_char_box.json";
constexpr const char* SLOT_CARD_BOX = "scenes/ui_parts/slot_card_box.json";
constexpr const char* OCC_MARKUP = "[color=#D46585]%s[/color]";
constexpr const char* META_FORMAT = "%s · 消耗行动力 %d · %s";
// An event that takes no card: the line ends with its cost, not with a separator.
constexpr const char* META_NO_CARD_FORMAT = "%s · 消耗行动力 %d";
constexpr const char* NOT_READY = "事件似乎没有安排完成：";
constexpr const char* PICK_CARD = "点击手牌中的%s卡放入";
constexpr const char* EFFECTS_PREFIX = "成功后：";
constexpr const char* SLOT_PLAYER = "必须是你";
constexpr const char* SLOT_LETTERED = "角色";
// A zero-width space: where a caption wrapped by phrases may break.
constexpr const char* BREAK_HERE = "\u200b";
constexpr const char* PLAYER_NAME = "你";
constexpr const char* READY = "安排就绪，可以确认";
constexpr const char* STILL_MISSING = "还差";
constexpr const char* MISSING_LEAD = "还差：";

// Slide geometry: how far right of its place the panel starts, and the hand bar's right edge
// measured from the screen's right edge.
constexpr double SLIDE_TRAVEL = 96;
constexpr double HAND_RIGHT_OPEN = -678;
constexpr double HAND_RIGHT_CLOSED = -467;
constexpr double SLIDE_IN = 0.25;
constexpr double SLIDE_OUT = 0.22;
constexpr double FADE_SHORTER = 0.02;
// A frame's pause before the panel comes in: its new content is drawn while it is still
// transparent, beside the tap's own changes, instead of in the slide's first frame.
constexpr double DRAW_FIRST = 1.0 / 60;

constexpr double GHOST = 0.4;
constexpr Color EMPTY_BG{0.96, 0.94, 0.90, 0.95};
constexpr Color PLAIN_BORDER{0.82, 0.78, 0.72, 1};
constexpr double PICKED_BORDER_W = 4;
constexpr double PLAIN_BORDER_W = 2;
constexpr Color EMPTY_CARD_ICON{0.75, 0.70, 0.65, 1};
constexpr double CHIP_FONT = 22;
constexpr double CHIP_RADIUS = 10;

std::vector<std::string> texts_of(const Value& list) {
  std::vector<std::string> out;
  for (const Value& v : list) out.push_back(to_text(v));
  return out;
}

std::string display_card_name(const std::string& name) { return replace_all(name, "卡·", "·"); }

// "角色A" for the first slot, "角色B" for the second, and so on: the name on the slot's box.
std::string slot_letter_name(int slot) { return SLOT_LETTERED + std::string(1, char('A' + slot)); }

bool slot_needs_player(const Value& slots, int slot) {
  return slot >= 0 && slot < static_cast<int>(slots.size()) && bool_of(slots[slot], "require_player");
}

// The effects with their slot references written as the slot boxes name them, so the
// summary says 角色A where the box says 角色A (and 你 for a slot only the player may take).
Value effects_named_as_boxes(const Value& effects, const Value& slots) {
  auto name = [&](const std::string& ref) -> std::string {
    if (ref.size() < 2 || ref[0] != 's' || ref.find_first_not_of("0123456789", 1) != std::string::npos) return ref;
    const int slot = std::atoi(ref.c_str() + 1);
    return slot_needs_player(slots, slot) ? PLAYER_NAME : slot_letter_name(slot);
  };
  Value out = effects;
  if (!out.is_array()) return out;
  for (Value& e : out) {
    if (!e.is_object() || text_of(e, "type") != "CHANGE_AFFECTION") continue;
    e["from"] = name(e.contains("from") ? text_of(e, "from") : "s0");
    e["to"] = name(e.contains("to") ? text_of(e, "to") : "s1");
  }
  return out;
}

// The box looks the same however the pointer stands over it; it is drawn again only when
// the look changed.
void restyle_all_states(Button& box, const BoxStyle& style) {
  for (ButtonState s : {ButtonState::normal, ButtonState::hover, ButtonState::pressed}) {
    if (!(box.style(s) == style)) box.set_style(s, style);
  }
}

// Shows a picture of a slot box, or fades it out once it has been drawn, so it keeps its
// drawing for the next time; one never needed is never drawn.
void show_picture(Widget& picture, bool on, double opacity = 1) {
  if (on) {
    picture.show();
    picture.set_opacity(opacity);
  } else if (picture.visible()) {
    picture.set_opacity(0);
  }
}

std::unique_ptr<Widget> chip_widget(const DetailChip& chip) {
  if (chip.detail.empty()) {
    auto panel = UiTheme::panel(chip.color, CHIP_RADIUS);
    panel->add_child(UiTheme::label(chip.text, CHIP_FONT, Color::rgb(1, 1, 1)));
    panel->set_mouse_filter(MouseFilter::ignore);
    return panel;
  }
  auto button = std::make_unique<Button>(chip.text);
  const BoxStyle look = UiTheme::stylebox(chip.color, CHIP_RADIUS);
  restyle_all_states(*button, look);
  button->caption().set_font_size(CHIP_FONT);
  button->caption().set_font_family(UiTheme::base_font().family);
  for (ButtonState s : {ButtonState::normal, ButtonState::hover, ButtonState::pressed}) {
    button->set_font_color(s, Color::rgb(1, 1, 1));
  }
  button->set_cursor_shape(CursorShape::pointing_hand);
  return button;
}

}  // namespace

bool GameScreen::_event_is_bound() const { return selected_event && !selected_event->bound_ids.empty(); }

std::string GameScreen::_arrange_hint() const {
  if (!selected_event) return "";
  for (const PersonPtr& p : selected_event->assigned) {
    if (!p) return text(game_->config(), texts::NEED_SLOT);
  }
  if (selected_event->card_required() && !selected_event->assigned_card) {
    return replace_all(text(game_->config(), texts::NEED_CARD), "{types}",
                       join_texts(texts_of(selected_event->required_card_types()), "、"));
  }
  return "";
}

void GameScreen::_rebuild_detail_panel() {
  if (!game_) return;
  Widget* slide = find("DetailSlide");
  Widget* paper = find("Control");
  Widget* card = find("DetailCard");
  if (!slide || !paper || !card) return;
  if (selected_event) {
    // Shown for good the first time (or again after an overlay hid them): a closed panel
    // is faded out and clipped away instead, and keeps its pictures for the next event.
    paper->show();
    card->show();
    if (!_detail_open) {
      start_slide(true);
      panel_event_id_.clear();
    }
  } else if (_detail_open) {
    start_slide(false);
  } else {
    close_panel();
  }
  _detail_open = selected_event != nullptr;
  // The panel covers the end of the day; it comes back with the map. The gear stays above it.
  for (const char* name : {"NextDayBtn", "NextDayHint"}) {
    if (Widget* w = find(name)) w->set_visible(!selected_event);
  }
  if (selected_event) fill_detail_panel();
}

void GameScreen::close_panel() {
  Widget* slide = find("DetailSlide");
  if (!slide) return;
  slide->set_opacity(0);
  // The holder is as wide as nothing: clipped to it, the panel takes no press either.
  slide->set_clip_contents(true);
}

void GameScreen::start_slide(bool in) {
  if (slide_) slide_->kill();
  Widget* slide = find("DetailSlide");
  auto* hand = find<SlidingPanel>("HandBar");
  if (!slide) return;
  const double seconds = in ? SLIDE_IN : SLIDE_OUT;
  const Ease ease = in ? Ease::cubic_out : Ease::cubic_in;
  slide_ = create_tween();
  if (in) slide_->interval(DRAW_FIRST).chain();
  slide_->set_parallel();
  // Both edges of the zero-wide holder take the same value each frame, so the paper and the
  // card hanging from it never change size and are drawn once for the whole slide.
  const double start = in ? SLIDE_TRAVEL : 0, end = in ? 0 : SLIDE_TRAVEL;
  slide->set_clip_contents(false);
  slide->set_offset(0, start);
  slide->set_offset(2, start);
  slide->set_opacity(in ? 0 : 1);
  slide_->offset(*slide, 0, end, seconds, ease);
  slide_->offset(*slide, 2, end, seconds, ease);
  slide_->opacity(*slide, in ? 1 : 0, seconds - FADE_SHORTER);
  if (hand) {
    const double right = in ? HAND_RIGHT_OPEN : HAND_RIGHT_CLOSED;
    // The bar is drawn in slices while its edge moves (see SlidingPanel).
    hand->begin_slide(hand->size().x + std::min(0.0, right - hand->offsets()[2]));
    slide_->offset(*hand, 2, right, seconds, ease);
  }
  slide_->chain().callback([this, hand, in] {
    if (hand) hand->end_slide();
    if (!in) close_panel();
  });
}

void GameScreen::fill_detail_panel() {
  const EventInstance& ev = *selected_event;
  const Value& def = ev.definition();
  auto* scroll = find<ScrollContainer>("DetailScroll");
  // Another event starts at the top; a refill of the same one keeps the reader's place.
  const Vec2 place = ev.instance_id == panel_event_id_ && scroll ? scroll->scroll() : Vec2{};
  panel_event_id_ = ev.instance_id;
  if (auto* title = find<Label>("DetailTitle")) title->set_text(ev.title());
  if (auto* body = find<Label>("DetailBody")) {
    std::string description = Game::preview_text(text_of(def, "description"));
    for (const std::string& occ : Game::_def_occupation_pair(def)) {
      if (!occ.empty()) description = replace_all(description, occ, fill(OCC_MARKUP, {occ}));
    }
    body->set_text(description);
  }

  panel_links_.clear();
  // The chips and the slot boxes stay while the event shows the same ones: an assignment
  // only restyles the boxes it changed.
  if (Widget* chips = find("DetailChips")) {
    std::vector<DetailChip> wanted = detail_chips(*game_, ev);
    if (wanted != shown_chips_ || chips->child_count() != static_cast<int>(wanted.size())) {
      chips->remove_all_children();
      chip_links_.clear();
      for (const DetailChip& chip : wanted) {
        auto widget = chip_widget(chip);
        if (auto* button = dynamic_cast<Button*>(widget.get())) {
          chip_links_.push_back(button->pressed.connect([this, detail = chip.detail] {
            Sfx::splay("click");
            toast(detail);
          }));
        }
        chips->add_child(std::move(widget));
      }
      shown_chips_ = std::move(wanted);
    }
  }

  if (auto* meta = find<Label>("DetailMeta")) {
    const std::string due = deadline_sentence(game_->days_to_act(ev));
    std::string need;
    if (!ev.required_card_types().empty()) {
      need = "需要：" + join_texts(texts_of(ev.required_card_types()), "、") + "卡";
    } else if (!ev.optional_card_types().empty()) {
      need = "可选：" + join_texts(texts_of(ev.optional_card_types()), "、") + "卡";
    }
    meta->set_text(need.empty() ? fill(META_NO_CARD_FORMAT, {due, std::to_string(ev.ap_cost())})
                                : fill(META_FORMAT, {due, std::to_string(ev.ap_cost()), need}));
  }
  if (auto* effects = find<Label>("DetailEffects")) {
    const std::string summary =
        Game::summarize_effects(effects_named_as_boxes(Game::effects_for_card(def, ev.assigned_card), ev.slots()));
    effects->set_text(summary.empty() ? "" : EFFECTS_PREFIX + summary);
    effects->set_visible(!summary.empty());
  }

  if (Widget* row = find("SlotsRow")) {
    const Value& slots = ev.slots();
    const int persons = static_cast<int>(slots.size());
    const bool card_box = !ev.required_card_types().empty() || !ev.optional_card_types().empty();
    if (persons != slot_people_ || card_box != slot_card_box_ || row->child_count() != persons + int(card_box)) {
      row->remove_all_children();
      LayoutLoader loader;
      for (int i = 0; i < persons; ++i) {
        if (auto box = loader.load(SLOT_CHAR_BOX)) {
          // Drawn only once a slot needs them (see show_picture).
          for (const char* picture : {"EmptyIcon", "Portrait"}) {
            if (Widget* w = box->find(picture)) w->hide();
          }
          row->add_child(std::move(box));
        }
      }
      if (card_box) {
        if (auto box = loader.load(SLOT_CARD_BOX)) row->add_child(std::move(box));
      }
      slot_faces_.assign(persons, {});
      // A box that failed to load leaves the row short: it is built again next time.
      slot_people_ = persons;
      slot_card_box_ = card_box;
    }
    if (row->child_count() == persons + int(card_box)) {
      for (int i = 0; i < persons; ++i) fill_person_slot(*row->child(i), i, slots[i]);
      if (card_box) fill_card_slot(*row->child(persons));
    }
  }
  if (auto* hint = find<Label>("ArrangeHint")) {
    const std::string why = _arrange_hint();
    // The content words the reasons as whole sentences ("还差一张…卡"); only a bare list of
    // cards, as the built-in wording gives, needs a lead-in.
    const bool slots_filled = std::find(ev.assigned.begin(), ev.assigned.end(), nullptr) == ev.assigned.end();
    const bool bare = slots_filled && !why.starts_with(STILL_MISSING);
    hint->set_text(why.empty() ? READY : bare ? MISSING_LEAD + why : why);
    hint->set_color(why.empty() ? UiTheme::GREEN.darkened(0.3) : theme_detail::hex(0xD98A3C));
  }
  if (scroll) {
    // New boxes measure short until they have their widths; while the layout settles the
    // viewport would pull the offset back, so the place is set again once it has.
    if (place.y > 0 && tree()) tree()->update_layout();
    scroll->set_scroll(place);
  }
}

PersonPtr GameScreen::slot_ghost(int slot) const {
  const EventInstance& ev = *selected_event;
  const Value& record = ev.slots()[slot];
  if (!ev.bound_ids.empty() && slot < static_cast<int>(ev.bound_ids.size())) {
    return game_->person_by_id(ev.bound_ids[slot]);
  }
  if (bool_of(record, "require_player")) return game_->player;
  auto occ = ev.occ_lock.find(slot);
  auto per = ev.per_lock.find(slot);
  if (occ == ev.occ_lock.end() && per == ev.per_lock.end()) return nullptr;
  // With a straight pair, the ghost is of the other gender than the partner already placed.
  PersonPtr partner;
  const int other = 1 - slot;
  if (game_->_pair_require_straight(ev.definition()) && other >= 0 && other < static_cast<int>(ev.assigned.size())) {
    partner = ev.assigned[other];
  }
  auto fits = [&](const PersonPtr& p) {
    if (occ != ev.occ_lock.end()) return p->occupation == occ->second;
    return p->personality == per->second;
  };
  PersonPtr fallback;
  for (const PersonPtr& p : game_->persons) {
    if (!fits(p) || (partner && p->same_gender_as(*partner))) continue;
    if (!game_->person_busy_event(p)) return p;
    if (!fallback) fallback = p;
  }
  return fallback;
}

void GameScreen::fill_person_slot(Widget& box, int slot, const Value& record) {
  const EventInstance& ev = *selected_event;
  const PersonPtr filled = slot < static_cast<int>(ev.assigned.size()) ? ev.assigned[slot] : nullptr;
  const bool picked = slot_pick_index == slot;
  if (auto* button = dynamic_cast<Button*>(&box)) {
    BoxStyle look = button->style(ButtonState::normal);
    look.background = filled ? Color::rgb(1, 1, 1) : EMPTY_BG;
    look.set_border(picked ? PICKED_BORDER_W : PLAIN_BORDER_W, picked ? UiTheme::YELLOW_DEEP : PLAIN_BORDER);
    restyle_all_states(*button, look);
    panel_links_.push_back(button->pressed.connect([this, slot] { _on_slot_clicked(slot); }));
  }
  if (auto* name = box.find<Label>("SlotName")) {
    name->set_text(bool_of(record, "require_player") ? SLOT_PLAYER : slot_letter_name(slot));
  }
  auto* portrait = box.find<PortraitRect>("Portrait");
  auto* person_name = box.find<Label>("PersonName");
  Widget* empty_icon = box.find("EmptyIcon");
  auto* hint = box.find<Label>("Hint");
  if (!portrait || !person_name || !empty_icon || !hint) return;
  const bool bound_here = slot < static_cast<int>(ev.bound_ids.size());
  const bool ghost_rule = bound_here || bool_of(record, "require_player") || ev.occ_lock.count(slot) ||
                          ev.per_lock.count(slot);
  const PersonPtr shown = filled ? filled : (ghost_rule ? slot_ghost(slot) : nullptr);
  if (auto* glyph = empty_icon->find("EmptyGlyph")) {
    auto* picture = dynamic_cast<ImageRect*>(empty_icon);
    glyph->set_visible(picture == nullptr || picture->image() == nullptr);
  }
  // The pictures of the face (they lie over one another, outside the column's layout) fade
  // in and out rather than hide, so they stay drawn; the texts hide, as they take room.
  show_picture(*empty_icon, !filled && !ghost_rule);
  hint->set_visible(!filled && !ghost_rule);
  if (!filled && !ghost_rule) hint->set_text(text(game_->config(), texts::SLOT_WAIT_PICK));
  show_picture(*portrait, shown != nullptr, filled ? 1 : GHOST);
  person_name->set_visible(shown != nullptr);
  if (!shown) return;
  if (slot < static_cast<int>(slot_faces_.size()) && slot_faces_[slot].lock() != shown) {
    portrait->set_person(shown);
    slot_faces_[slot] = shown;
  }
  person_name->set_text(shown->display_name());
  person_name->set_opacity(filled ? 1 : GHOST);
}

void GameScreen::fill_card_slot(Widget& box) {
  const EventInstance& ev = *selected_event;
  const bool required = ev.card_required();
  const Color border = required ? UiTheme::card_type_color(to_text(ev.required_card_types()[0])) : PLAIN_BORDER;
  const bool held = ev.assigned_card != nullptr;
  if (auto* button = dynamic_cast<Button*>(&box)) {
    BoxStyle look = button->style(ButtonState::normal);
    look.background = held ? Color::rgb(1, 1, 1) : EMPTY_BG;
    look.border_color = border;
    restyle_all_states(*button, look);
    panel_links_.push_back(button->pressed.connect([this] {
      if (!selected_event) return;
      if (selected_event->assigned_card) {
        game_->remove_card(selected_event);
        selected_event->arrange_confirmed = false;
        _rebuild_detail_panel();
        return;
      }
      const Value& types = selected_event->card_required() ? selected_event->required_card_types()
                                                           : selected_event->optional_card_types();
      toast(fill(PICK_CARD, {join_texts(texts_of(types), "、")}));
    }));
  }
  auto* icon = box.find<Label>("IconLabel");
  auto* name = box.find<Label>("CardName");
  Widget* remove = box.find("RemoveLabel");
  auto* hint = box.find<Label>("Hint");
  if (!icon || !name || !remove || !hint) return;
  // The slot shows the laid card's face, or its empty picture; the glyph stands in for both.
  auto* empty = box.find<ImageRect>("EmptyPicture");
  auto* face_picture = box.find<ImageRect>("CardFace");
  if (empty && face_picture) {
    const CardFace* face = held ? card_face(ev.assigned_card->card_type) : nullptr;
    const auto shown = face ? Resources::shared().image(face->image) : nullptr;
    if (shown) face_picture->set_image(shown);
    face_picture->set_opacity(shown ? 1 : 0);
    empty->set_opacity(shown ? 0 : 1);
    icon->set_visible(!shown && !empty->image());
  }
  if (held) {
    icon->set_color(border.darkened(0.1));
    name->set_text(display_card_name(ev.assigned_card->card_name));
    name->show();
    remove->show();
    hint->hide();
  } else {
    icon->set_color(EMPTY_CARD_ICON);
    name->hide();
    remove->hide();
    hint->show();
    // The box is narrow: a line may break after 需 or 可选 and after each "/", never inside a
    // card type.
    hint->set_text(required ? "需" + std::string(BREAK_HERE) + join_texts(texts_of(ev.required_card_types()), "/") + "卡"
                            : "可选" + std::string(BREAK_HERE) + join_texts(texts_of(ev.optional_card_types()), "/") + "卡");
  }
}

void GameScreen::_on_slot_clicked(int slot) {
  if (!selected_event) return;
  const auto& assigned = selected_event->assigned;
  if (slot < static_cast<int>(assigned.size()) && assigned[slot]) {
    game_->remove_person(selected_event, slot);
    selected_event->arrange_confirmed = false;
    slot_pick_index = slot;
  } else if (slot_pick_index == slot) {
    slot_pick_index = -1;
  } else {
    slot_pick_index = slot;
  }
  _rebuild_detail_panel();
}

void GameScreen::_on_confirm_arrange() {
  if (!selected_event || _modal) return;
  const std::string why = _arrange_hint();
  if (!why.empty()) {
    Sfx::splay("error");
    _shake_tag(selected_event);
    toast(NOT_READY + why);
    return;
  }
  selected_event->arrange_confirmed = true;
  Sfx::splay("match");
  _deselect_event();
}

}  // namespace cupid
