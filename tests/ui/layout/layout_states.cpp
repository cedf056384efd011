/*
 * Builds the named screens and overlays that the layout test looks at. Each builder drives a rig
 * to one state: it writes straight into the rig's game, opens a screen or overlay through the
 * shell or the game screen, and settles so that the layout is finished. The crowded states first
 * fill the game with long texts and full lists, and only then show it, so the screen is built from
 * the finished data. layout_states pairs each builder with a name and the class it should end on.
 */
#include "layout/layout_states.h"

#include <algorithm>

#include "core/event_instance.h"
#include "engine/key_event.h"
#include "engine/screen_shell.h"
#include "platform/text_format.h"
#include "support/town.h"
#include "ui/game_screen.h"
#include "ui/overlays/ending_collection_overlay.h"
#include "ui/overlays/manual_overlay.h"
#include "ui/overlays/relation_map_overlay.h"
#include "ui/overlays/settlement_overlay.h"
#include "ui/overlays/skit_overlay.h"
#include "ui/start_screen.h"

namespace cupid::testing {

namespace {

// The crowded day is late enough for two-digit days and a long log.
constexpr int CROWDED_DAY = 12;
// Targets for the fill functions below, not guarantees: each fill also stops when its tries or its
// definitions run out.
constexpr int HAND_SIZE = 12;
constexpr int LIVE_EVENTS = 8;
constexpr int LOG_ROWS_PER_DAY = 4;
constexpr const char* THREE_SLOT_EVENT = "c_trio";
constexpr const char* ONE_CARD_TRIO_EVENT = "o_volunteer";

// Counts characters, not bytes: UTF-8 continuation bytes have the top bits 10 and are skipped, so
// "新", three bytes long, counts as one.
size_t chars(const std::string& s) {
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A character of the name weighs as much as four of the occupation. A name of 3 with an occupation
// of 4 scores 16 and beats a name of 2 with an occupation of 7, which scores 15.
size_t person_text_length(const Value& entry) {
  return chars(text_of(entry, "name")) * 4 + chars(text_of(entry, "occupation"));
}

// Recruits through the real offers, always taking the candidate with the longest texts.
void fill_roster(Game& g) {
  const int roster = g.config().b_int("max_roster", 8);
  // The guard ends the loop after 16 offers even if accepting them does not bring the roster to
  // its limit.
  for (int guard = 0; guard < 16 && static_cast<int>(g.persons.size()) < roster; ++guard) {
    g._build_join_offer();
    auto& offer = g.current_join_offer();
    if (offer.empty()) break;
    // On a tie the first candidate wins, so the choice is repeatable. accept_join takes an index,
    // hence the distance from the start of the offer.
    const auto longest = std::max_element(offer.begin(), offer.end(), [](const auto& a, const auto& b) {
      return person_text_length(*a) < person_text_length(*b);
    });
    g.accept_join(static_cast<int>(longest - offer.begin()));
  }
}

// Every label from strangers to lovers and enemies somewhere in the town.
void vary_affection(Game& g) {
  // The n-th pair takes level n % 7 one way, and the way back is lower by 0, 7 or 14. Pair 1 gets
  // 35 and 28; pair 5 gets 3 and, because of the floor, 0. Three and seven share no factor, so the
  // combinations repeat only after 21 pairs.
  const int levels[] = {8, 35, 62, 88, 95, 3, 50};
  int n = 0;
  for (size_t i = 0; i < g.persons.size(); ++i) {
    for (size_t j = i + 1; j < g.persons.size(); ++j, ++n) {
      const int v = levels[n % std::size(levels)];
      g._aff[g.persons[i]->id + ">" + g.persons[j]->id] = v;
      g._aff[g.persons[j]->id + ">" + g.persons[i]->id] = std::max(0, v - 7 * (n % 3));
    }
  }
}

void fill_hand(Game& g) {
  const Value& cards = list_of(g.config().cards, "cards");
  // Goes round the card definitions until the hand is full. The limit of 48 tries matters because
  // _gain_card may return no card, which leaves the hand as it was.
  for (int i = 0; static_cast<int>(g.in_hand_cards().size()) < HAND_SIZE && i < 4 * HAND_SIZE; ++i) {
    const Value& def = cards.at(static_cast<size_t>(i) % cards.size());
    // Expiry days are spread from today to five days ahead, so on day 12 the cards run out on days
    // 12 to 17.
    if (CardPtr card = g._gain_card(text_of(def, "id"))) card->expires_day = g.day + i % 6;
  }
}

void fill_events(Game& g) {
  g.active_events.clear();
  std::vector<const Value*> defs;
  for (const Value& def : g.config().get_all_event_defs()) defs.push_back(&def);
  // The three-slot event first, then the longest titles and descriptions.
  std::stable_sort(defs.begin(), defs.end(), [](const Value* a, const Value* b) {
    // Pairs compare by their first member, so the three-slot event beats any length. After that a
    // title character outweighs 99 of the description: a title of 6 with a description of 40
    // scores 640. Equal keys keep the order of the config.
    auto key = [](const Value* d) {
      return std::make_pair(text_of(*d, "id") == THREE_SLOT_EVENT,
                            chars(text_of(*d, "title")) * 100 + chars(text_of(*d, "description")));
    };
    return key(a) > key(b);
  });
  for (const Value* def : defs) {
    if (static_cast<int>(g.active_events.size()) >= LIVE_EVENTS) break;
    // Deadlines cycle through one, two and three days by the number of events already live.
    const int days = 1 + static_cast<int>(g.active_events.size()) % 3;
    if (g._spawn_instance(*def, days)) continue;
    // Its binding found nobody: put it on the map unbound, as a crowded day could show it.
    EventPtr ev = EventInstance::create(*def, g.day, ++g._inst_seq);
    // This instance did not come from _spawn_instance, so its arrangement and deadline are set by
    // hand before it joins the live events.
    ev->clear_arrangement();
    ev->deadline_day = g.day + days;
    g.active_events.push_back(ev);
  }
}

// Writes four rows for each day before today, oldest first, which makes 44 rows on day 12. Rows
// are appended to whatever the log already holds, so a second call would add them again. It needs
// the roster filled and the day set beforehand.
void fill_log(Game& g) {
  const auto people = g.citizens();
  const auto& defs = g.config().get_all_event_defs();
  size_t n = 0;
  for (int day = 1; day < g.day; ++day) {
    for (int k = 0; k < LOG_ROWS_PER_DAY; ++k, ++n) {
      const Value& def = defs.at(n % defs.size());
      // Neighbours in the list, wrapping at the end. n keeps counting across days, so both the
      // pairs and the definitions move on from row to row; two citizens are needed for a pair of
      // different people.
      const std::vector<PersonPtr> pair = {people[n % people.size()], people[(n + 1) % people.size()]};
      const Value& texts = list_of(def, "success_texts");
      const std::string success = texts.empty() ? "" : Game::format_text(to_text(texts.at(0)), pair);
      Value pids = Value::array({pair[0]->id, pair[1]->id});
      // The fourth row of a day is a failure with no love gained, and the third carries hate
      // besides love, so the log holds both kinds and a mix of values.
      Value entry = {{"day", day},
                     {"text", fill("「%s」%s", {text_of(def, "title"), success})},
                     {"kind", k == 3 ? "fail" : "event"},
                     {"title", text_of(def, "title")},
                     {"desc", Game::format_text(text_of(def, "description"), pair)},
                     {"pids", pids},
                     {"love", k == 3 ? 0 : 12},
                     {"hate", k == 2 ? 8 : 0}};
      g.event_log.push_back(std::move(entry));
    }
  }
  // Stored by key, so repeated calls overwrite these two entries.
  g.clues["c_notebook"] = "考核官的笔记本上，写着上一任实习生的名字，被人用红笔圈了三圈。";
  g.clues["c_archive"] = "地下档案室里有一份没有签字的转正申请，日期是十年前。";
}

// Falls back to the first live event when none has three slots. The list must not be empty, so
// fill_events has to run first.
EventPtr three_slot_event(const Game& g) {
  for (const EventPtr& ev : g.active_events) {
    if (ev->slots().size() == 3) return ev;
  }
  return g.active_events.front();
}

// Builds one row of each of nine kinds, so that all their layouts appear in a single report. It
// relies on a crowded game: at least three citizens, three live events, a card in hand, and a
// second success text on the chosen event.
DailyReport nine_row_report(Game& g) {
  const auto people = g.citizens();
  const PersonPtr a = people.at(0), b = people.at(1), c = people.at(2);
  const EventPtr ev = three_slot_event(g);
  const std::vector<PersonPtr> trio = {a, b, c};
  const CardPtr card = g.in_hand_cards().front();
  const Value& def = ev->definition();
  DailyReport report;
  report.day = g.day;
  report.rows.push_back({.kind = "event",
                         .title = ev->title(),
                         .text = Game::format_text(to_text(list_of(def, "success_texts").at(1)), trio),
                         .desc = Game::format_text(text_of(def, "description"), trio),
                         .persons = trio,
                         .card_name = card->card_name,
                         .love = 12,
                         .hate = 8});
  report.rows.push_back({.kind = "rel",
                         .title = "关系突破",
                         .text = fill("%s 和 %s 的关系从「朋友」变成了「暧昧」。", {a->char_name, b->char_name}),
                         .persons = {a, b}});
  report.rows.push_back({.kind = "pending",
                         .title = g.active_events.at(1)->title(),
                         .text = "安排未完成，当天未执行，人和卡都回到了手里。",
                         .persons = {a},
                         .card_name = card->card_name});
  // A failure may yield several rows; taking only the first keeps the report at nine.
  report.rows.push_back(g._rows_of_failure(*g.active_events.at(2)).front());
  report.rows.push_back({.kind = "card_expire",
                         .title = "卡牌到期",
                         .text = fill("「%s」过了期限，化成一缕烟散了。", {card->card_name}),
                         .card_name = card->card_name});
  const Value& randoms = list_of(g.config().events, "cp_random_events");
  report.rows.push_back({.kind = "random",
                         .title = "城市脉动",
                         .text = Game::format_text(text_of(randoms.at(0), "text"), {a, b}),
                         .persons = {a, b},
                         .love = -1,
                         .hate = 1});
  report.rows.push_back({.kind = "idle", .title = "闲散的一天", .text = "今天城里没有人因为你而改变，大家各自过完了平常的一天。"});
  report.rows.push_back({.kind = "exam",
                         .title = "周末考核结算",
                         .text = fill("目标 %s 与 %s 的关系前进了一步：考核通过。", {a->char_name, c->char_name}),
                         .persons = {a, c},
                         .love = 30,
                         .comment = "考核官在评语栏写了很长一段话，最后又全部划掉了。",
                         .anomaly = "记录显示有一次安排没有经过审批。"});
  report.rows.push_back({.kind = "deal",
                         .title = "考核官的私下交易",
                         .text = "你收下了考核官递来的信封。名单上的两个名字，从此被红线绑在了一起。",
                         .persons = {b, c},
                         .love = 20,
                         .hate = 15});
  // Index 5 is the "random" row, counting from the "event" row at 0. A row inserted above it would
  // shift this index.
  report.random_text = report.rows[5].text;
  return report;
}

// The game is filled before its screen is shown, so no change signal is needed here. Builders that
// alter the game afterwards have to tell the screen themselves.
void crowded_game(LayoutRig& rig) {
  crowd_the_town(rig.game);
  rig.show_game();
  rig.settle(1);
}

// --- The states.

void title(LayoutRig& rig) {
  // Without this mark the info panel would open over the title. The run has to be saved before the
  // title is shown, as the save is what brings up the continue button.
  rig.game.mark_gameinfo_seen();
  rig.game.new_game("女", 0);
  rig.game.save_game();  // the continue button shows
  rig.show_title();
}

void about(LayoutRig& rig) { rig.show_title(); }  // first launch: the panel opens by itself

void opening_skit(LayoutRig& rig) {
  rig.game.mark_gameinfo_seen();
  rig.show_title();
  // The cast is to a reference, so it throws if the shell is on any other screen, rather than
  // going on with a null pointer.
  dynamic_cast<StartScreen&>(*rig.shell.current_screen()).start_new_run();
  rig.settle(4);
}

// The opening of a later run, its first skip asking before it goes.
void skip_question(LayoutRig& rig) {
  // Must come before the skit opens, since a skit seen before is what makes the skip ask first.
  rig.game.mark_skit_seen(SkitOverlay::OPENING_SKIT_ID);
  opening_skit(rig);
  for (OverlayBase* o : rig.open_overlays()) {
    if (auto* skit = dynamic_cast<SkitOverlay*>(o)) skit->request_skip();
  }
  rig.settle();
}

void setup(LayoutRig& rig) {
  rig.game.mark_gameinfo_seen();
  // Starts the shell directly on the setup screen, without passing through the title.
  rig.shell.start(nullptr, ScreenShell::SETUP);
  rig.settle();
}

void first_morning(LayoutRig& rig) {
  rig.show_game();
  rig.settle();
}

void exam_announce(LayoutRig& rig) {
  rig.show_game();
  // Closes the popups queued ahead of the exam notice and stops with that notice on top.
  rig.dismiss_until("ExamOverlay");
  rig.settle();
}

void first_day(LayoutRig& rig) {
  rig.show_game();
  // No overlay has an empty class name, so this clears the popups and leaves the bare game screen.
  rig.dismiss_until("");
  rig.settle();
}

// The first night, its notice still on show over the darkened town.
void night(LayoutRig& rig) {
  rig.show_game();
  rig.dismiss_until("");
  // Looks for the first night and stops at the last day if there is none.
  int day = 1;
  while (day < rig.game.total_days() && !rig.game.is_night(day)) ++day;
  rig.game.day = day;
  // The day was written directly instead of through advance_day, so the signal is sent by hand to
  // let the screen follow.
  rig.game.state_changed.emit();
  rig.settle(0.5);
}

void crowded_day(LayoutRig& rig) {
  crowded_game(rig);
  GameScreen& screen = *rig.game_screen();
  const EventPtr ev = three_slot_event(rig.game);
  // The event is selected first, so that the person's card is handled with an event already open.
  screen._select_event(ev);
  screen._on_char_card(rig.game.citizens().back());
  rig.settle();
}

// A three-slot event that takes one kind of card, nobody placed yet: the slot boxes at their
// narrowest, every caption showing.
void slot_captions(LayoutRig& rig) {
  crowded_game(rig);
  EventPtr ev = EventInstance::create(rig.game.config().get_event_def(ONE_CARD_TRIO_EVENT), rig.game.day, ++rig.game._inst_seq);
  ev->clear_arrangement();
  ev->deadline_day = rig.game.day + 1;
  // Takes the place of the last live event, so the count stays the same. The change is announced
  // before the event is selected, so the screen knows the new instance by then.
  rig.game.active_events.back() = ev;
  rig.game.events_changed.emit();
  rig.game_screen()->_select_event(ev);
  rig.settle();
}

void report(LayoutRig& rig) {
  crowded_game(rig);
  rig.game_screen()->_show_overlay(SettlementOverlay::create(nine_row_report(rig.game), {}));
  rig.settle(6);  // the rows come in one after another
}

void pause_menu(LayoutRig& rig) {
  crowded_game(rig);
  rig.game_screen()->open_pause_menu();
  rig.settle();
}

void settings(LayoutRig& rig) {
  crowded_game(rig);
  // Settings are opened on top of the pause menu, so both are up and SettingsOverlay is the
  // topmost.
  rig.game_screen()->open_pause_menu();
  rig.game_screen()->open_settings();
  rig.settle();
}

void handbook(LayoutRig& rig, int page) {
  crowded_game(rig);
  auto made = ManualOverlay::create(rig.game);
  // The page is chosen while this function still owns the overlay; after the move, made is empty.
  made->show_page(page);
  rig.game_screen()->_show_overlay(std::move(made));
  rig.settle();
}

void handbook_people(LayoutRig& rig) {
  crowded_game(rig);
  ManualOverlay* manual = nullptr;
  {
    auto made = ManualOverlay::create(rig.game);
    // Ownership passes to the screen on the next line, so a plain pointer is kept to reach the
    // overlay. Here the page and the person are chosen once it is in the tree and has settled.
    manual = made.get();
    rig.game_screen()->_show_overlay(std::move(made));
  }
  rig.settle(0.5);
  manual->show_page(ManualOverlay::CHAR_PAGE);
  manual->select_person(rig.game.citizens().back());
  rig.settle();
}

void person_detail(LayoutRig& rig) {
  crowded_game(rig);
  rig.game_screen()->_show_person_detail(rig.game.citizens().front());
  rig.settle();
}

// Fires the button's signal directly, with no pointer press or hit test. The game screen must
// already be up and hold the button.
void relation_map_open(LayoutRig& rig) {
  rig.game_screen()->find<Button>("RelationMapBtn")->pressed.emit();
  rig.settle();
}

void relation_map(LayoutRig& rig) {
  crowded_game(rig);
  relation_map_open(rig);
}

void relation_map_edge(LayoutRig& rig) {
  relation_map(rig);
  for (OverlayBase* o : rig.open_overlays()) {
    // The card of a line pressed in the map's far corner, where it has least room.
    if (auto* map = dynamic_cast<RelationMapOverlay*>(o); map != nullptr && !map->view()->graph().edges.empty()) {
      // Shows the card of the first edge at 98% of the view's size: in a view of 1000 by 600 that
      // is (980, 588).
      map->show_edge_card(0, map->view()->size() * 0.98);
    }
  }
  rig.settle();
}

// The second morning of a run: a pair that drifted apart overnight keeps a dotted stranger
// line marked 新, beside a line of every other label, under the legend that names them all.
void relation_map_news(LayoutRig& rig) {
  rig.show_game();
  rig.dismiss_until("");
  Game& g = rig.game;
  const std::string me = g.player->id;
  const std::vector<PersonPtr> people = g.citizens();
  const std::string a = people.at(0)->id, b = people.at(1)->id, c = people.at(2)->id;
  testing::set_aff(g, me, a, 30, 30);  // friends until tonight
  testing::set_aff(g, me, b, 72, 70);
  g._confirmed_pairs.insert(Game::_pkey(me, b));
  testing::set_aff(g, a, b, 48, 44);
  testing::set_aff(g, b, c, 6, 30);
  testing::set_aff(g, a, c, 33, 27);
  // The starting values are laid down with set_aff, but the drift goes through change_aff, asking
  // for a drop from 30 to 18. The relation rows are flushed before the day advances, so the change
  // belongs to the day that ends.
  g.change_aff(me, a, -12);
  g._flush_rel_rows();
  g.advance_day();
  // The new morning's popups are shown and closed first, so that the map opens on a clear screen.
  rig.game_screen()->_show_next_popup();
  rig.dismiss_until("");
  relation_map_open(rig);
}

void card_detail(LayoutRig& rig) {
  crowded_game(rig);
  rig.game_screen()->_show_card_detail(rig.game.in_hand_cards().front());
  rig.settle();
}

void join_offer(LayoutRig& rig) {
  GameScreen& screen = rig.show_game();
  rig.dismiss_until("");
  // The offer is built before its popup is queued, so the popup has candidates to show.
  rig.game._build_join_offer();
  rig.game.pending_popups.push_back({.type = "join"});
  screen._show_next_popup();
  rig.settle();
}

void exam_deal(LayoutRig& rig) {
  crowded_game(rig);
  auto exam = std::make_shared<ExamRecord>();
  // Today lies between announcement and exam: on day 12 these are days 8 and 14. The same shared
  // record goes into the exam list and the popup, so both see one exam.
  exam->announce_day = rig.game.day - 4;
  exam->exam_day = rig.game.day + 2;
  exam->a_id = rig.game.citizens().at(0)->id;
  exam->b_id = rig.game.citizens().at(1)->id;
  exam->snapshot = "陌生人";
  rig.game.exams.push_back(exam);
  rig.game.pending_popups.push_back({.type = "exam_deal", .exam = exam});
  rig.game_screen()->_show_next_popup();
  rig.settle();
}

void ending_skit(LayoutRig& rig) {
  crowded_game(rig);
  rig.game_screen()->_show_overlay(SkitOverlay::create(rig.game, "cupid_ending"));
  rig.settle(4);
}

// The collection over the title; with a slot tapped, the card or the hint that tap brings.
void collection(LayoutRig& rig, bool all_reached, int tapped_slot) {
  rig.game.mark_gameinfo_seen();
  if (all_reached) {
    // The endings are unlocked before the title and the collection open, so the collection is
    // built with them. Slot 0 means no tap; slot 5 brings a card when all are reached and a hint
    // otherwise.
    rig.game.unlocked_endings.assign(EndingCollectionOverlay::ENDING_ORDER.begin(),
                                     EndingCollectionOverlay::ENDING_ORDER.end());
    rig.game.true_ending_unlocked = true;
  }
  rig.show_title();
  dynamic_cast<StartScreen&>(*rig.shell.current_screen()).on_collection();
  rig.settle();
  if (tapped_slot == 0) return;
  auto overlays = OverlayBase::open_under(*rig.shell.current_screen());
  if (auto* open = overlays.empty() ? nullptr : dynamic_cast<EndingCollectionOverlay*>(overlays.back())) {
    open->tap_slot(tapped_slot);
  }
  rig.settle(0.5);
}

void ending(LayoutRig& rig, const std::string& id) {
  crowd_the_town(rig.game);
  // Set after crowd_the_town, which puts the day back to 12.
  rig.game.day = rig.game.total_days();
  rig.game.love = 268;
  rig.game.hate = 145;
  // No title or game screen is opened on this path, so the shell is put in its lookup group by
  // hand before the ending is shown.
  rig.app.tree().add_to_group(ScreenShell::LOOKUP_NAME, rig.shell);
  rig.shell.show_screen(ScreenShell::ENDING, Value{{"ending_id", id}});
  rig.settle(4);
}

// The foot of a page longer than the window, reached as the keyboard does: 再当一次丘比特 chosen.
void ending_page_foot(LayoutRig& rig) {
  ending(rig, "cupid_ending");
  KeyEvent tab;
  tab.key = Key::tab;
  rig.app.tree().dispatch_key(tab);
  rig.settle();
}

}  // namespace

// The order matters: the hand, events and log all read the day, while affection and log need the
// full roster. A run already under way is kept, and a new one starts only when there are no
// people. Popups are cleared again at the end, since the filling may queue some.
void crowd_the_town(Game& g) {
  if (g.persons.empty()) g.new_game("女", 0);
  g.pending_popups.clear();
  g.day = CROWDED_DAY;
  fill_roster(g);
  vary_affection(g);
  fill_hand(g);
  fill_events(g);
  fill_log(g);
  g.pending_popups.clear();
}

const std::vector<LayoutState>& layout_states() {
  static const std::vector<LayoutState> states = {
      {"title", title, "StartScreen"},
      {"about", about, "GameInfoOverlay"},
      {"opening_skit", opening_skit, "SkitOverlay"},
      {"skip_question", skip_question, "SkitOverlay"},
      {"setup", setup, "SetupScreen"},
      {"first_morning", first_morning, "IntroTeamOverlay"},
      {"exam_announce", exam_announce, "ExamOverlay"},
      {"first_day", first_day, "GameScreen", true},
      {"night", night, "GameScreen", true},
      {"crowded_day", crowded_day, "GameScreen", true},
      {"slot_captions", slot_captions, "GameScreen", true},
      {"report", report, "SettlementOverlay"},
      {"pause_menu", pause_menu, "PauseOverlay"},
      {"settings", settings, "SettingsOverlay"},
      {"handbook_rules", [](LayoutRig& rig) { handbook(rig, ManualOverlay::RULE_PAGE); }, "ManualOverlay"},
      {"handbook_log", [](LayoutRig& rig) { handbook(rig, ManualOverlay::LOG_PAGE); }, "ManualOverlay"},
      {"handbook_people", handbook_people, "ManualOverlay"},
      {"person_detail", person_detail, "PersonDetailOverlay"},
      {"relation_map", relation_map, "RelationMapOverlay"},
      {"relation_map_edge", relation_map_edge, "RelationMapOverlay"},
      {"relation_map_news", relation_map_news, "RelationMapOverlay"},
      {"card_detail", card_detail, "InfoOverlay"},
      {"join_offer", join_offer, "JoinOverlay"},
      {"exam_deal", exam_deal, "ExamOverlay"},
      {"ending_skit", ending_skit, "SkitOverlay"},
      {"collection", [](LayoutRig& rig) { collection(rig, true, 0); }, "EndingCollectionOverlay"},
      // the longest condition: the hidden ending's
      {"collection_hint", [](LayoutRig& rig) { collection(rig, false, 5); }, "EndingCollectionOverlay"},
      {"collection_card", [](LayoutRig& rig) { collection(rig, true, 5); }, "EndingCollectionOverlay"},
  };
  // Built once, on the first call, by copying the fixed table and adding a state for each ending.
  // Both lists are static, so the returned reference stays valid.
  static const std::vector<LayoutState> with_endings = [] {
    std::vector<LayoutState> all = states;
    for (const char* id : EndingCollectionOverlay::ENDING_ORDER) {
      // The id is captured by value, as the loop variable is gone by the time the builder runs. An
      // id of "cupid_ending" gives the state name "ending_cupid_ending".
      all.push_back({std::string("ending_") + id, [id](LayoutRig& rig) { ending(rig, id); }, "EndingScreen"});
    }
    all.push_back({"ending_page_foot", ending_page_foot, "EndingScreen"});
    return all;
  }();
  return with_endings;
}

}  // namespace cupid::testing
