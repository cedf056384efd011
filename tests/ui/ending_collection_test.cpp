// The ending collection: reached and locked slots, the hint toast and its timing, the card of a
// reached ending, the stamp on a newly reached ending, and the only way out.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "audio/fake_mixer.h"
#include "audio/sfx.h"
#include "core/game.h"
#include "engine/image_rect.h"
#include "engine/label.h"
#include "engine/resources.h"
#include "engine/scene_tree.h"
#include "engine/temp_package.h"
#include "pointer_events.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"
#include "test_pictures.h"
#include "ui/overlays/ending_collection_overlay.h"
#include "ui/ui_widgets.h"

namespace cupid {
namespace {

using testing::press_at;
using testing::release_at;
using Overlay = EndingCollectionOverlay;

// No definition for "true_ending": a reached one is named by its id.
constexpr const char* ENDINGS = R"({"endings": [
  {"id": "fail_ending", "name": "落选"}, {"id": "cupid_ending", "name": "转正：正式丘比特",
   "title_color": "#E0708A", "footer": "徽章去了下一座城。", "condition_hint": "心动 ≥{cupid_love_min}。"},
  {"id": "card_fail_ending", "name": "失职"}, {"id": "crash_ending", "name": "心动事故",
   "condition_hint": "第 {total_days} 天结束时仍是恋人，怨力 <{hate_max}。"},
  {"id": "demon_ending", "name": "恶魔"}]})";

// Members are built in the order they are declared, and several depend on it: the layout text is
// read before the package replaces the real files, and the clips and mixer exist before the Sfx
// that takes them.
struct EndingCollection : ::testing::Test {
  std::string layout = Resources::shared().read_text(Overlay::LAYOUT).value_or("");
  cupid::testing::TempPackage package;
  cupid::testing::TempDir clips{"click.ogg", "chime.ogg"};
  cupid::testing::FakeMixer mixer;
  Sfx sfx{mixer, clips.path()};
  cupid::testing::GameFixture fixture;
  Game* game = nullptr;
  SceneTree tree{{1624, 750}};
  Widget& screen = tree.root().add<Widget>();

  // Puts the real layout back into the throwaway package and writes endings.json before the game
  // is made from it.
  void SetUp() override {
    register_ui_widgets();
    package.write(Overlay::LAYOUT, layout);
    // Only the second slot's picture and the lock are supplied, which is enough to tell a reached
    // slot from a locked one by its image.
    for (const char* icon : {"E2.png", "ending_lock.png"}) {
      cupid::testing::write_png(package.root() + "/" + Overlay::ICON_DIR + icon, 8, 8);
    }
    screen.set_full_rect();
    fixture.write("endings.json", ENDINGS);
    game = &fixture.make();
  }
  // Sets the reached endings before the overlay is created, since the slots are filled from the
  // game. The frames stepped here have zero length, so the entrance, stamp and toast timings in
  // the tests all count from the return of this call.
  Overlay* open(std::vector<std::string> reached, const std::string& focus = "") {
    game->unlocked_endings = std::move(reached);
    Overlay* o = OverlayBase::show_over(screen, Overlay::create(*game, focus));
    // Until it is first seen (the picture before stays while it is painted) it takes no taps.
    for (int i = 0; i < 4 && tree.picture_held(); ++i) tree.step(0);
    EXPECT_FALSE(tree.picture_held());
    return o;
  }
  // Advances in frames of at most 0.01 s, so animations pass through their stages as in play. The
  // last frame is cut to what remains, and the 1e-9 keeps rounding from adding a sliver of a
  // frame: run(0.15) makes 15 steps.
  void run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.01) tree.step(std::min(0.01, seconds - t));
  }
  // Slots count from 1. The press and release go to the centre of the slot as last laid out, so a
  // slot that has just been shown again needs a frame first. No time passes during a tap.
  void tap(Overlay& o, int n) {
    const Rect r = o.slot(n)->canvas_rect();
    const Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
    tree.dispatch(press_at(at));
    tree.dispatch(release_at(at));
  }
  // Lists clips in the order they were started, looking each up by its channel. Two starts on the
  // same channel therefore read the same entry.
  std::vector<std::string> played() const {
    std::vector<std::string> out;
    for (int channel : mixer.started_on) out.push_back(mixer.channel_clip[channel]);
    return out;
  }
  std::string name(Overlay& o, int n) { return o.slot(n)->find<Label>("NameLabel")->text(); }
  Widget& icon(Overlay& o, int n) { return *o.slot(n)->find("Icon"); }
  Widget& toast(Overlay& o) { return *o.find("HintToast"); }
  std::string hint(Overlay& o) { return o.find<Label>("HintLabel")->text(); }
};

// These are the built-in wordings, asked for without a game or an overlay. The last id is not one
// of the six slots and gets the general sentence.
TEST_F(EndingCollection, UnlockHints) {
  const std::pair<const char*, const char*> cases[] = {
      {"fail_ending", "第 30 天考核结束时，没有达成其他任何结局条件。"},
      {"cupid_ending", "第 30 天结束时心动达标，且怨力没有失控。"},
      {"card_fail_ending", "任意一天结算时，手里有过期未打出的行动卡。"},
      {"crash_ending", "与一位人类确立恋人关系，并一起走到了结局（优先于恶魔结局判定）。"},
      {"true_ending", "收集足够的实验线索，终局心动达标且怨力没有失控；需先通关转正或恶魔结局。"},
      {"demon_ending", "第 30 天怨力失控，且自己并未与人类确立恋人。"},
      {"secret_ending", "该结局尚未解锁。"}};
  for (const auto& [id, text] : cases) EXPECT_EQ(Overlay::unlock_hint(id), text) << id;
}

TEST_F(EndingCollection, ALockedEndingWordedByTheContentShowsItsFilledCondition) {
  Overlay* o = open({});
  tap(*o, 4);  // crash_ending
  // The content's own condition_hint replaces the built-in text, and its placeholders are filled
  // from the game's settings: {total_days} becomes 30 and {hate_max} becomes 80.
  EXPECT_EQ(hint(*o), "第 30 天结束时仍是恋人，怨力 <80。");
}

TEST_F(EndingCollection, NothingReachedLocksEverySlotAndEachTapStillTellsItsHint) {
  Overlay* o = open({});
  for (int n = 1; n <= 6; ++n) {
    EXPECT_EQ(name(*o, n), "？？？") << n;
    EXPECT_EQ(static_cast<ImageRect&>(icon(*o, n)).image(),
              Resources::shared().image(std::string(Overlay::ICON_DIR) + "ending_lock.png"));
    tap(*o, n);
    EXPECT_TRUE(toast(*o).visible()) << n;
    const std::string id = Overlay::ENDING_ORDER[n - 1];
    const std::string worded = game->ending_condition_hint(id);
    // ENDINGS words a condition only for slots 2 and 4. The other four, including true_ending with
    // no definition at all, must fall back to the built-in hint.
    EXPECT_EQ(hint(*o), worded.empty() ? Overlay::unlock_hint(id) : worded) << n;
  }
  // A locked slot still answers with one sound per tap, so six taps start six clips.
  EXPECT_EQ(played().size(), 6u);
}

TEST_F(EndingCollection, TheHintShowsInsideTheCardBelowTheSlots) {
  Overlay* o = open({});
  tap(*o, 1);
  // The tap has just changed the toast's text and shown it, so a zero-length frame settles the
  // layout before anything is measured.
  tree.step(0);
  const Rect shown = toast(*o).canvas_rect();
  const Rect card = o->card()->canvas_rect();
  EXPECT_GE(shown.x, card.x);
  EXPECT_LE(shown.x + shown.w, card.x + card.w);
  EXPECT_LE(shown.y + shown.h, card.y + card.h);
  for (int n = 1; n <= 6; ++n) {
    const Rect r = o->slot(n)->canvas_rect();
    EXPECT_GE(shown.y, r.y + r.h) << "covers slot " << n;
  }
}

TEST_F(EndingCollection, AReachedSlotOpensItsCardInTheGridsPlace) {
  Overlay* o = open({"cupid_ending", "true_ending"});
  EXPECT_EQ(name(*o, 2), "转正：正式丘比特");
  EXPECT_EQ(static_cast<ImageRect&>(icon(*o, 2)).image(),
            Resources::shared().image(std::string(Overlay::ICON_DIR) + "E2.png"));
  EXPECT_EQ(name(*o, 5), "true_ending");  // reached, but without a definition
  EXPECT_EQ(name(*o, 1), "？？？");
  Widget& ending_card = *o->find("EndingCard");
  EXPECT_FALSE(ending_card.visible());

  tap(*o, 1);  // a hint, then the card: the hint goes
  tap(*o, 2);
  EXPECT_EQ(o->open_card_id(), "cupid_ending");
  EXPECT_TRUE(ending_card.visible());
  EXPECT_FALSE(o->find("GridWrap")->visible());
  EXPECT_FALSE(toast(*o).visible());
  // The locked tap and the one that opens the card each play the same click.
  EXPECT_EQ(played(), std::vector<std::string>(2, clips.file("click.ogg")));
  auto* card_name = ending_card.find<Label>("CardName");
  EXPECT_EQ(card_name->text(), "转正：正式丘比特");
  EXPECT_EQ(card_name->color(), *Color::from_hex("#E0708A"));
  EXPECT_EQ(static_cast<ImageRect*>(ending_card.find("CardIcon"))->image(),
            Resources::shared().image(std::string(Overlay::ICON_DIR) + "E2.png"));
  EXPECT_EQ(ending_card.find<Label>("CardFooter")->text(), "徽章去了下一座城。");
  // The caption is put before the content's wording, with {cupid_love_min} filled in as 100.
  EXPECT_EQ(ending_card.find<Label>("CardCondition")->text(), "结局条件：心动 ≥100。");

  // Back to the grid, and a reached ending without a definition: its id, the built-in condition.
  tree.step(0);
  // The button lies in a card that was hidden until the last tap, so its rectangle is read only
  // after the frame above has laid it out.
  const Rect back = ending_card.find("CardBackBtn")->canvas_rect();
  tree.dispatch(press_at({back.x + back.w / 2, back.y + back.h / 2}));
  tree.dispatch(release_at({back.x + back.w / 2, back.y + back.h / 2}));
  EXPECT_EQ(o->open_card_id(), "");
  EXPECT_FALSE(ending_card.visible());
  EXPECT_TRUE(o->find("GridWrap")->visible());
  // The grid has just come back, and this frame gives its slots valid rectangles for the next tap.
  tree.step(0);
  tap(*o, 5);
  EXPECT_EQ(ending_card.find<Label>("CardName")->text(), "true_ending");
  // Without a footer text the label is hidden rather than left as an empty line.
  EXPECT_FALSE(ending_card.find("CardFooter")->visible());
  EXPECT_EQ(ending_card.find<Label>("CardCondition")->text(), "结局条件：" + Overlay::unlock_hint("true_ending"));
  // The back button closes only the ending's card; the collection itself stays open.
  EXPECT_FALSE(o->is_dismissed());
}

TEST_F(EndingCollection, LockedTapShowsItsHintAndANewTapRestartsTheToast) {
  Overlay* o = open({"cupid_ending"});
  tap(*o, 1);
  EXPECT_TRUE(toast(*o).visible());
  EXPECT_EQ(hint(*o), Overlay::unlock_hint("fail_ending"));
  EXPECT_EQ(played(), std::vector<std::string>{clips.file("click.ogg")});
  run(0.15);
  // The toast's fade-in is over within 0.15 s.
  EXPECT_NEAR(toast(*o).opacity(), 1, 1e-6);

  run(0.85);  // 1 s in, another locked slot
  tap(*o, 3);
  EXPECT_EQ(hint(*o), Overlay::unlock_hint("card_fail_ending"));
  // The second tap starts the fade-in again from nothing instead of only swapping the text of a
  // toast already in full view.
  EXPECT_NEAR(toast(*o).opacity(), 0, 1e-6);
  // This is 3.9 s after the first tap but 2.9 s after the second. A toast lasts 2.95 s, so it is
  // still showing only if the second tap restarted its clock; the next 0.1 s takes it past the
  // end.
  run(2.9);  // the first toast would have gone by now
  EXPECT_TRUE(toast(*o).visible());
  EXPECT_GT(toast(*o).opacity(), 0);
  run(0.1);  // 2.95 s of toast in all
  EXPECT_FALSE(toast(*o).visible());
  EXPECT_EQ(played().size(), 2u);
}

// The checkpoints add up from the opening: 0.20 s dim complete, 0.25 s card complete, 0.34 s stamp
// still waiting, 0.36 s stamp landed, 0.54 s icon opaque, 0.74 s icon at rest.
TEST_F(EndingCollection, FadesInAndStampsTheFocusedEnding) {
  Overlay* o = open({"cupid_ending"}, "cupid_ending");
  Widget& stamped = icon(*o, 2);
  EXPECT_NEAR(o->find("Dim")->opacity(), 0, 1e-6);
  EXPECT_NEAR(o->card()->opacity(), 0, 1e-6);
  run(0.2);
  EXPECT_NEAR(o->find("Dim")->opacity(), 1, 1e-6);
  // The card's fade ends later than the dim's, so at 0.2 s it must still be partly transparent.
  EXPECT_LT(o->card()->opacity(), 1);
  run(0.05);
  EXPECT_NEAR(o->card()->opacity(), 1, 1e-6);

  run(0.09);  // 0.34 s: still waiting, invisible, silent
  EXPECT_NEAR(stamped.opacity(), 0, 1e-6);
  EXPECT_TRUE(played().empty());
  run(0.02);  // the stamp lands: large, tilted anticlockwise, the chime
  EXPECT_EQ(played(), std::vector<std::string>{clips.file("chime.ogg")});
  EXPECT_GT(stamped.scale(), 2.0);
  // Rotation is in radians and negative is anticlockwise; the limit of 6 degrees is about 0.105.
  EXPECT_LT(stamped.rotation(), -6 * std::numbers::pi / 180);
  run(0.18);
  EXPECT_NEAR(stamped.opacity(), 1, 1e-6);
  run(0.2);
  EXPECT_NEAR(stamped.scale(), 1, 1e-6);
  EXPECT_NEAR(stamped.rotation(), 0, 1e-6);
  // With the pivot halfway across, the icon shrinks around its own middle instead of sliding
  // sideways out of its slot.
  EXPECT_EQ(stamped.pivot().x, stamped.size().x / 2);
}

TEST_F(EndingCollection, FocusOutsideTheSixOrOnALockedSlotStampsNothing) {
  // The first id has no slot at all, while the second has one that is still locked.
  for (const char* focus : {"secret_ending", "demon_ending"}) {
    // The mixer outlives each pass, so sounds logged for the first id must not count against the
    // second.
    mixer.started_on.clear();
    Overlay* o = open({"cupid_ending"}, focus);
    // One second outlasts the whole stamp, whose chime would sound at about 0.35 s.
    run(1.0);
    for (int n = 1; n <= 6; ++n) {
      EXPECT_NEAR(icon(*o, n).opacity(), 1, 1e-6) << focus << " slot " << n;
      EXPECT_NEAR(icon(*o, n).scale(), 1, 1e-6) << focus << " slot " << n;
    }
    EXPECT_TRUE(played().empty()) << focus;
    // The overlay is dismissed and a frame run before the next one opens over the same screen.
    o->dismiss();
    tree.step(0);
  }
}

TEST_F(EndingCollection, OnlyTheCloseButtonCloses) {
  Overlay* o = open({"cupid_ending"});
  int closed = 0;
  auto c = o->closed.connect([&] { ++closed; });
  // The entrance takes 0.25 s, so both taps below meet a fully shown overlay.
  run(0.3);
  tree.dispatch(press_at({10, 10}));
  tree.dispatch(release_at({10, 10}));
  EXPECT_EQ(closed, 0);
  const Rect r = o->find("CloseBtn")->canvas_rect();
  tree.dispatch(press_at({r.x + r.w / 2, r.y + r.h / 2}));
  tree.dispatch(release_at({r.x + r.w / 2, r.y + r.h / 2}));
  // The signal comes with the release itself, once, without waiting for another frame.
  EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace cupid
