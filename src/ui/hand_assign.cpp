// Tap-to-assign: a tap on a hand card puts that person or card into the selected event, or
// takes it out again; a hold (or a tap with nothing selected) opens its details. Game decides
// what is allowed; this only picks the slot, asks, and says why when it refuses.
#include "audio/sfx.h"
#include "core/game.h"
#include "platform/text_format.h"
#include "ui/game_screen.h"

#include "ui/overlays/person_detail_overlay.h"
#include "ui/overlays/info_overlay.h"

namespace cupid {

namespace {

constexpr const char* BOUND_ONLY = "🔒 此事件仅限 %s 参与";
constexpr const char* NOT_ELIGIBLE = "似乎不符合事件条件";
constexpr const char* NO_FITTING_SLOT = "⛔ 没有适合TA的空槽位（看槽位限制）";
constexpr const char* SLOTS_FULL = "槽位已满，点击槽位可移除角色";
constexpr const char* REFUSED = "⛔ ";
constexpr const char* CARD_TIP = "提示：丘比特的职责是按时销卡。点击场上事件，在卡牌过期前消耗卡牌哦";
// A card that lasts past the run's last day can never expire: no hurry to spend it.
constexpr const char* KEEPABLE_CARD_TIP = "提示：这张卡撑得到考核结束，用不用都行；用在合适的事件上，它才有意义。";

// Finds the slot holding this very record, compared by pointer and not by id; -1 when the person
// is not placed.
int slot_of(const EventInstance& ev, const PersonPtr& person) {
  for (int i = 0; i < static_cast<int>(ev.assigned.size()); ++i) {
    if (ev.assigned[i] == person) return i;
  }
  return -1;
}

// Takes any index, so callers can pass slot_pick_index unchecked: -1, or a pick beyond this
// event's slots, simply counts as not empty.
bool slot_empty(const EventInstance& ev, int i) {
  return i >= 0 && i < static_cast<int>(ev.assigned.size()) && !ev.assigned[i];
}

// The lock test of one slot: the wanted trait, and for a straight pair no same-gender partner.
bool lock_fits(const std::map<int, std::string>& lock, int i, const std::string& trait, const EventInstance& ev,
               const PersonPtr& person, bool straight) {
  // Without a lock anyone passes, and the partner test below is not reached either.
  if (lock.empty()) return true;
  // A slot the lock does not mention asks for no trait but still goes on to the partner test.
  auto wanted = lock.find(i);
  if (wanted != lock.end() && wanted->second != trait) return false;
  // The partner of slot 0 is 1 and of slot 1 is 0. Slot 2 would give -1, which the range test
  // turns away. An empty partner slot sets no condition, so whoever is placed first limits the
  // second.
  const int other = 1 - i;
  if (straight && other >= 0 && other < static_cast<int>(ev.assigned.size()) && ev.assigned[other] &&
      ev.assigned[other]->same_gender_as(*person)) {
    return false;
  }
  return true;
}

}  // namespace

std::string GameScreen::_bound_names(const EventInstance& event) const {
  std::vector<std::string> names;
  for (const std::string& id : event.bound_ids) {
    PersonPtr p = game_->person_by_id(id);
    // An id that finds nobody still gets an entry, so the toast names as many people as the event
    // is bound to.
    names.push_back(p ? p->display_name() : "?");
  }
  return join_texts(names, "、");
}

bool GameScreen::_slot_accepts(int slot, const PersonPtr& person, const Value& slots) const {
  // Needs a selected event; _on_char_card returns before this point when there is none.
  const EventInstance& ev = *selected_event;
  // A slot reserved for the player is settled here alone: the locks are not consulted, and nobody
  // else fits.
  if (slot < static_cast<int>(slots.size()) && bool_of(slots[slot], "require_player")) return person == game_->player;
  const bool straight = game_->_pair_require_straight(ev.definition());
  if (!lock_fits(ev.occ_lock, slot, person->occupation, ev, person, straight)) return false;
  if (!lock_fits(ev.per_lock, slot, person->personality, ev, person, straight)) return false;
  return true;
}

void GameScreen::_on_char_card(const PersonPtr& person) {
  if (_modal) return;
  if (!selected_event) {
    _show_person_detail(person);
    return;
  }
  EventInstance& ev = *selected_event;
  const int current = slot_of(ev, person);
  if (current >= 0) {
    game_->remove_person(selected_event, current);
    ev.arrange_confirmed = false;
    // The freed slot becomes the pick, so the next person tapped tries it first. With slots {A,
    // B}, tapping B empties slot 1, and tapping C then goes to slot 1 if it accepts C.
    slot_pick_index = current;
    Sfx::splay("click");
    _rebuild_detail_panel();
    return;
  }
  int target = -1;
  if (!ev.bound_ids.empty()) {
    auto it = std::find(ev.bound_ids.begin(), ev.bound_ids.end(), person->id);
    if (it == ev.bound_ids.end()) {
      Sfx::splay("error");
      toast(fill(BOUND_ONLY, {_bound_names(ev)}));
      return;
    }
    // The place in bound_ids is also the slot number: with ids {a, b}, person b goes to slot 1.
    // The search below is then skipped, so _slot_accepts is not asked, but the eligibility test
    // and Game's own check still apply.
    target = static_cast<int>(it - ev.bound_ids.begin());
  }
  const auto locked = game_->locked_actors_for(ev);
  // An empty list means no restriction, not that nobody may take part.
  if (!locked.empty() && std::find(locked.begin(), locked.end(), person) == locked.end()) {
    Sfx::splay("error");
    toast(NOT_ELIGIBLE);
    return;
  }
  if (target < 0) {
    const Value& slots = ev.slots();
    // A picked slot wins if it is empty and fits; otherwise the first fitting slot does. With
    // slots {A, empty, empty} that accept the person, a pick of 2 gives 2 and no pick gives 1.
    if (slot_empty(ev, slot_pick_index) && _slot_accepts(slot_pick_index, person, slots)) {
      target = slot_pick_index;
    } else {
      for (int i = 0; i < static_cast<int>(ev.assigned.size()); ++i) {
        if (slot_empty(ev, i) && _slot_accepts(i, person, slots)) {
          target = i;
          break;
        }
      }
    }
  }
  if (target < 0) {
    // Tells the two failures apart: an empty slot that does not accept this person, or no empty
    // slot at all.
    const bool any_empty = std::find(ev.assigned.begin(), ev.assigned.end(), nullptr) != ev.assigned.end();
    toast(any_empty ? NO_FITTING_SLOT : SLOTS_FULL);
    return;
  }
  // Game has the last word: an empty string means the person was placed, anything else is the
  // reason shown to the player.
  const std::string refusal = game_->try_assign_person(selected_event, person, target);
  if (!refusal.empty()) {
    Sfx::splay("error");
    toast(REFUSED + refusal);
    return;
  }
  if (selected_event) selected_event->arrange_confirmed = false;
  // The pick is used up, so the next tap goes back to the first fitting slot.
  slot_pick_index = -1;
  Sfx::splay("click");
  _rebuild_detail_panel();
}

void GameScreen::_on_action_card(const CardPtr& card) {
  if (_modal) return;
  if (!selected_event) {
    _show_card_detail(card);
    return;
  }
  // Tapping the placed card again takes it out. Any other card goes to Game, even when one is
  // already placed.
  if (selected_event->assigned_card == card) {
    game_->remove_card(selected_event);
    selected_event->arrange_confirmed = false;
    Sfx::splay("click");
    _rebuild_detail_panel();
    return;
  }
  const std::string refusal = game_->try_assign_card(selected_event, card);
  if (!refusal.empty()) {
    Sfx::splay("error");
    toast(REFUSED + refusal);
    return;
  }
  // Any change to the card calls for a new confirmation, just as a change of people does.
  selected_event->arrange_confirmed = false;
  Sfx::splay("click");
  _rebuild_detail_panel();
}

// A person's profile, relations and own log, over the main interface.
void GameScreen::_show_person_detail(const PersonPtr& person) {
  // A long press in the hand comes straight here, past the modal test of _on_char_card, so the
  // test is made again.
  if (_modal || !person) return;
  _show_overlay(PersonDetailOverlay::create(*game_, person), true);
}

void GameScreen::_show_card_detail(const CardPtr& card) {
  if (_modal || !card) return;
  const Value& def = game_->config().get_card_def(card->def_id);
  const char* tip = game_->outlasts_run(card->expires_day) ? KEEPABLE_CARD_TIP : CARD_TIP;
  const std::string body = text_of(def, "desc") + "\n" + text_of(def, "risk") + "\n" + tip;
  _show_overlay(InfoOverlay::create(card->card_name, body), true);
}

}  // namespace cupid
