#include "dev/shot/event_preview.h"

#include <algorithm>

#include "core/game.h"
#include "core/safe_int.h"
#include "dev/lint/key_schema.h"
#include "dev/lint/vocabulary.h"
#include "dev/shot/binding_stand_in.h"
#include "platform/files.h"
#include "ui/game_screen.h"

namespace cupid::shot {

namespace {

// The same town, hand and map every time the same event is previewed.
constexpr std::uint64_t PREVIEW_SEED = 1;
constexpr size_t MAX_SUGGESTIONS = 3;
// Long enough for the panel's slide, the tags' entrance and the night notice to finish.
constexpr double SETTLE_SECONDS = 3.0;

int window_end(const Value& def, size_t end, int fallback) {
  const Value& window = list_of(def, "window");
  return window.size() > end ? to_int(window[end], fallback) : fallback;
}

// The first day of the window (of the run) the game could spawn it on: for a night-only event
// the first night in it.
int first_day_of(const Game& g, const Value& def) {
  const int first = std::clamp(window_end(def, 0, 1), 1, g.total_days());
  const int last = std::clamp(window_end(def, 1, 999), first, g.total_days());
  for (int d = first; d <= last; ++d) {
    if (!bool_of(def, "night_only") || g.is_night(d)) return d;
  }
  return first;
}

// What the game would not do on that day, though the preview shows it: "" when it would.
std::string out_of_season(const Game& g, const Value& def, int day) {
  const int first = window_end(def, 0, 1), last = window_end(def, 1, 999);
  if (day < first || day > last) {
    return "the game spawns " + text_of(def, "id") + " only on days " + std::to_string(first) + " to " +
           std::to_string(last) + ", not on day " + std::to_string(day);
  }
  if (bool_of(def, "night_only") && !g.is_night(day)) {
    return "the game spawns " + text_of(def, "id") + " only on nights, and day " + std::to_string(day) + " is none";
  }
  return "";
}

// The run jumps to `day` as if it had been started that many days later: the map empty, no
// popups waiting, the hand's cards as far from their expiry as they were.
void jump_to_day(Game& g, int day) {
  for (const CardPtr& card : g.hand) card->expires_day = add_days(card->expires_day, day - g.day);
  g.day = day;
  g.active_events.clear();
  g.pending_popups.clear();
}

// A free card of the type from the hand, or one gained from the first card of that type.
CardPtr card_of_type(Game& g, const std::string& type) {
  for (const CardPtr& card : g.in_hand_cards()) {
    if (card->card_type == type && !g.card_busy_event(card)) return card;
  }
  for (const Value& def : list_of(g.config().cards, "cards")) {
    if (text_of(def, "type") == type) return g._gain_card(text_of(def, "id"));
  }
  return nullptr;
}

std::vector<ContentPack> packs_at(const std::vector<std::string>& dirs) {
  std::vector<ContentPack> packs;
  for (const std::string& dir : dirs) packs.push_back(pack_at(dir));
  return packs;
}

}  // namespace

std::string close_event_ids(const GameConfig& config, const std::string& wrong) {
  std::vector<std::string> known;
  for (const Value& def : config.get_all_event_defs()) known.push_back(text_of(def, "id"));
  std::vector<std::string> close;
  for (std::vector<std::string> left = known; close.size() < MAX_SUGGESTIONS;) {
    const std::string next = lint::nearest(wrong, left);
    if (next.empty()) break;
    close.push_back("\"" + next + "\"");
    left.erase(std::find(left.begin(), left.end(), next));
  }
  // Then the ids of the same family ("pv_" for "pv_anything"), in file order.
  const std::string family = wrong.substr(0, wrong.find('_') + 1);
  for (size_t i = 0; close.size() < MAX_SUGGESTIONS && family.size() > 1 && i < known.size(); ++i) {
    const std::string quoted = "\"" + known[i] + "\"";
    if (known[i].starts_with(family) && std::find(close.begin(), close.end(), quoted) == close.end()) {
      close.push_back(quoted);
    }
  }
  if (close.empty()) return "";
  std::string joined = close.front();
  for (size_t i = 1; i < close.size(); ++i) joined += ", " + close[i];
  return " (did you mean " + joined + "?)";
}

EventPreview::EventPreview(const EventRequest& request)
    : stage_(request.width, request.height, request.config_dir, data_.path(), PREVIEW_SEED, packs_at(request.pack_dirs)) {}

GameScreen& EventPreview::screen() const { return *stage_.game_screen(); }

std::unique_ptr<EventPreview> EventPreview::build(const EventRequest& request, std::string& error,
                                                  std::vector<std::string>& notes) {
  std::unique_ptr<EventPreview> preview(new EventPreview(request));
  HeadlessStage& stage = preview->stage_;
  Game& g = stage.game;
  if (preview->data_.path().empty()) {
    error = "cannot make a temporary directory for the preview's run";
    return nullptr;
  }
  const Value& def = stage.config.get_event_def(request.event_id);
  if (def.empty()) {
    error = "no event has the id \"" + request.event_id + "\" in " + join_path(request.config_dir, "events.json") +
            close_event_ids(stage.config, request.event_id);
    return nullptr;
  }
  if (!request.card_type.empty() && !lint::vocabulary::contains(lint::vocabulary::CARD_TYPES, request.card_type)) {
    error = "--card takes 牵引, 纵情 or 恨意 (got " + request.card_type + ")";
    return nullptr;
  }

  g.new_game("女", 0);
  const int last_day = g.total_days();
  const int day = request.day.value_or(first_day_of(g, def));
  if (day < 1 || day > last_day) {
    error = "--day " + std::to_string(day) + " is outside the run (days 1 to " + std::to_string(last_day) + ")";
    return nullptr;
  }
  jump_to_day(g, day);
  if (std::string note = out_of_season(g, def, day); !note.empty()) notes.push_back(note);

  const std::string mode = text_of(def, "bind_pair");
  if (!mode.empty() && g._find_bound_pair(mode).empty() && arrange_town_for(g, mode)) {
    notes.push_back("nobody in the town fits bind_pair \"" + mode + "\" on day " + std::to_string(day) +
                    ": the preview changed the first townspeople so that someone does");
  }
  preview->event_ = g._spawn_instance(def);
  if (!preview->event_) {
    error = "bind_pair \"" + mode + "\" of " + request.event_id + " binds nobody, so the game never shows it";
    return nullptr;
  }

  GameScreen& screen = stage.show_game();
  screen._select_event(preview->event_);
  if (!request.card_type.empty()) {
    const CardPtr card = card_of_type(g, request.card_type);
    const std::string refusal = card ? g.try_assign_card(preview->event_, card) : "cards.json has no card of that type";
    if (!refusal.empty()) {
      error = "a " + request.card_type + " card does not go in " + request.event_id + ": " + refusal;
      return nullptr;
    }
    screen._rebuild_detail_panel();
  }
  stage.settle(SETTLE_SECONDS);
  return preview;
}

}  // namespace cupid::shot
