// cupid-shot --event: the game screen with one event live and its panel open, as the game
// would show it, and the designer's mistakes told plainly.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "core/game.h"
#include "dev/shot/event_preview.h"
#include "dev/shot/shot_main.h"
#include "engine/label.h"
#include "platform/paths.h"
#include "support/temp_dir.h"
#include "ui/event_tag.h"
#include "ui/game_screen.h"

namespace cupid::shot {
namespace {

// Leaves the day unset, so the preview picks it; tests that need a certain day set it on the
// returned request.
EventRequest packaged(const std::string& id, const std::string& card = "") {
  return {.event_id = id, .card_type = card, .config_dir = default_config_dir(), .width = 1624, .height = 750};
}

// The EXPECT only records a failure and the pointer is returned regardless, so callers have to
// check it for null before use.
std::unique_ptr<EventPreview> build_ok(const EventRequest& request) {
  std::string error;
  std::vector<std::string> notes;
  auto preview = EventPreview::build(request, error, notes);
  EXPECT_EQ(error, "");
  return preview;
}

// The counterpart of build_ok: it expects no preview and hands back the message for the caller to
// search.
std::string build_error(const EventRequest& request) {
  std::string error;
  std::vector<std::string> notes;
  EXPECT_EQ(EventPreview::build(request, error, notes), nullptr);
  return error;
}

struct ToolRun {
  int status;
  std::string output;
};

// Runs the real program through the shell. Standard error is merged into the output, so the
// refusals it prints can be searched along with the rest.
ToolRun run_shot(const std::string& arguments) {
  const std::string command = std::string(CUPID_SHOT) + " " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string output;
  char chunk[512];
  while (pipe && std::fgets(chunk, sizeof chunk, pipe)) output += chunk;
  const int status = pipe ? ::pclose(pipe) : -1;
  // The status is -1 when the pipe could not be opened or the command did not exit normally, so
  // neither can pass for the 0, 1 or 2 the tests expect.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// The width and height a PNG's header gives, or {0, 0}.
std::pair<int, int> png_size(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24] = {};
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return {0, 0};
  // PNG stores its numbers with the highest byte first. Width sits at byte 16 and height at byte
  // 20, after the signature and the start of the IHDR chunk; a width of 960 is 00 00 03 C0, or 3 *
  // 256 + 192.
  auto be = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
  return {be(16), be(20)};
}

struct PanelCase {
  const char* event;
  const char* card;
  // Counts the slots for people only; the box for a card is counted by card_box.
  int person_slots;
  bool card_box;
  // How many townspeople the event is already bound to when it is shown.
  size_t bound;
  int day;  // the first day of its window it can appear on
};

// One slot, three slots, a card it cannot do without, a binding the first morning's town
// cannot give (lovers), no card slot at all, and a night-only event.
TEST(EventPreview, ShowsTheEventLiveWithItsPanelOpen) {
  const PanelCase cases[] = {
      {"pv_audit", "", 1, true, 0, 1},
      {"m_fair", "", 3, true, 0, 3},
      {"cl_cardback", "纵情", 1, true, 0, 5},
      {"c_quarrel", "恨意", 2, true, 2, 1},
      {"cl_lostfound", "", 1, false, 0, 3},
      {"o_bar", "", 2, true, 0, 6},  // night-only: the first night
  };
  for (const PanelCase& c : cases) {
    // Adds the event's id to each failure, since the checks below are the same lines for every
    // case.
    SCOPED_TRACE(c.event);
    auto preview = build_ok(packaged(c.event, c.card));
    ASSERT_NE(preview, nullptr);
    GameScreen& screen = preview->screen();
    const EventPtr& ev = preview->event();
    EXPECT_EQ(preview->game().day, c.day);
    EXPECT_EQ(preview->game().active_events, std::vector<EventPtr>{ev});
    EXPECT_EQ(screen.selected_event, ev);
    EXPECT_TRUE(screen._detail_open);
    EventTag* tag = screen.tag_of(ev->instance_id);
    ASSERT_NE(tag, nullptr);
    EXPECT_TRUE(tag->is_visible_in_tree());
    EXPECT_EQ(screen.find("DetailSlide")->opacity(), 1.0);
    EXPECT_EQ(screen.find<Label>("DetailTitle")->text(), ev->title());
    // The body is compared with the description after preview_text, not with the raw text from the
    // content.
    EXPECT_EQ(screen.find<Label>("DetailBody")->text(), Game::preview_text(text_of(ev->definition(), "description")));
    EXPECT_FALSE(screen.find("DetailChips")->child_count() == 0);
    // The row holds the people's slots plus the card box if there is one: m_fair gives 3 + 1 = 4,
    // cl_lostfound 1 + 0 = 1.
    EXPECT_EQ(screen.find("SlotsRow")->child_count(), c.person_slots + int(c.card_box));
    EXPECT_EQ(ev->bound_ids.size(), c.bound);
    if (*c.card) {
      ASSERT_NE(ev->assigned_card, nullptr);
      EXPECT_EQ(ev->assigned_card->card_type, c.card);
      // The card box comes after the people's slots, so its index equals their number: child 2 for
      // c_quarrel with its two people.
      EXPECT_TRUE(screen.find("SlotsRow")->child(c.person_slots)->find("CardName")->visible());
    } else {
      EXPECT_EQ(ev->assigned_card, nullptr);
    }
  }
}

TEST(EventPreview, TellsWhatCannotBeShown) {
  // Position 0 means the message has to begin with this; the other checks accept their part
  // anywhere.
  EXPECT_EQ(build_error(packaged("m_fiar")).find("no event has the id \"m_fiar\""), 0u);
  EXPECT_NE(build_error(packaged("m_fiar")).find("did you mean \"m_fair\""), std::string::npos);
  // Far from every id: the nearest, then the ids of its family.
  EXPECT_NE(build_error(packaged("cl_something_else")).find("\"cl_lostfound\", \"cl_cardback\", \"cl_clock\"?)"),
            std::string::npos);
  // Two different refusals: 恨意 is a real card type that this event does not take, while 红心 is no
  // card type at all, so the answer lists the valid ones.
  EXPECT_NE(build_error(packaged("pv_coffee", "恨意")).find("does not go in pv_coffee"), std::string::npos);
  EXPECT_NE(build_error(packaged("pv_coffee", "红心")).find("--card takes 牵引, 纵情 or 恨意"), std::string::npos);
  EventRequest late = packaged("m_street");
  // One day past the end, the nearest value that has to be refused.
  late.day = 31;
  EXPECT_NE(build_error(late).find("outside the run (days 1 to 30)"), std::string::npos);
}

TEST(EventPreview, TheDayGivenIsTheDayShown) {
  EventRequest night = packaged("m_moon");
  night.day = 13;
  auto preview = build_ok(night);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->game().day, 13);
  // The hand keeps its cards alive: a day shown is never a day of card failure.
  for (const CardPtr& card : preview->game().in_hand_cards()) EXPECT_GT(card->expires_day, 13);
}

TEST(CupidShot, DrawsAnEventAndRefusesAnUnknownOne) {
  testing::TempDir dir;
  const ToolRun drawn = run_shot("--event m_fair --size 960x450 " + dir.file("fair.png"));
  EXPECT_EQ(drawn.status, 0) << drawn.output;
  // Read from the file itself, and different from the size packaged() uses, so it shows that
  // --size took effect.
  EXPECT_EQ(png_size(dir.file("fair.png")), std::make_pair(960, 450));

  const ToolRun unknown = run_shot("--event m_fiar " + dir.file("none.png"));
  EXPECT_EQ(unknown.status, 1);
  EXPECT_NE(unknown.output.find("cupid-shot: no event has the id \"m_fiar\""), std::string::npos) << unknown.output;
  EXPECT_NE(unknown.output.find("\"m_fair\""), std::string::npos) << unknown.output;
  // A refused request must not leave a picture behind that could be taken for the result.
  EXPECT_FALSE(file_exists(dir.file("none.png")));

  const ToolRun no_out = run_shot("--event m_fair");
  // Status 2 marks a command line that cannot be used, as opposed to 1 above, where the command
  // was well formed but the event does not exist.
  EXPECT_EQ(no_out.status, 2);
  EXPECT_NE(no_out.output.find("no OUT.png given"), std::string::npos) << no_out.output;
}

TEST(CupidShot, StillDrawsALayoutFile) {
  testing::TempDir dir;
  // Here the size is a plain argument after the output path, not the --size option that event
  // pictures use.
  const ToolRun drawn = run_shot("scenes/ui_parts/slot_card_box.json " + dir.file("box.png") + " 320x200");
  EXPECT_EQ(drawn.status, 0) << drawn.output;
  EXPECT_EQ(png_size(dir.file("box.png")), std::make_pair(320, 200));
}

}  // namespace
}  // namespace cupid::shot
