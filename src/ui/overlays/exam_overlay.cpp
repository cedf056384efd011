/*
 * Builds either form of the exam overlay from its layout and the current Game. Both factories get
 * their widget from load() and fill the labels the layout has. KnowBtn simply closes the
 * announcement, while the deal's two buttons go through answer(), which calls the chosen Game
 * method and then closes. The deal's handlers hold the Game by address, so it must outlive that
 * overlay.
 */
#include "ui/overlays/exam_overlay.h"

#include "core/game.h"
#include "core/text_table.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/layout_loader.h"
#include "platform/text_format.h"
#include "ui/overlays/person_card_dress.h"
#include "ui/overlays/relation_chip.h"

namespace cupid {

namespace {

// The label itself stands on its chip beside these words, in its colour as everywhere.
constexpr const char* PAIR_INFO = "当前关系：";
constexpr const char* DEAL_COST =
    "接受：本周考核自动通过（心动+20）\u3000但怨力+15，且一对恋人会被拆散\n"
    "拒绝：没有惩罚——但你失去一条捷径";

void set_label(const Widget& root, const char* name, const std::string& text) {
  if (auto* label = root.find<Label>(name)) label->set_text(text);
}

}  // namespace

std::unique_ptr<ExamOverlay> ExamOverlay::load(const char* layout) {
  std::unique_ptr<ExamOverlay> overlay = load_layout<ExamOverlay>(layout);
  if (!overlay) overlay = std::make_unique<ExamOverlay>();  // still modal and closable
  return overlay;
}

std::unique_ptr<ExamOverlay> ExamOverlay::create_announce(Game& game) {
  std::unique_ptr<ExamOverlay> overlay = load(ANNOUNCE_LAYOUT);
  // Without any exam a blank record is used. exam_target_of() has to return at least two entries
  // even then, null where a person is missing, because pair[0] and pair[1] are read next.
  const ExamRecord exam = game.exams.empty() ? ExamRecord{} : *game.exams.back();
  const std::vector<PersonPtr> pair = game.exam_target_of(exam);
  set_label(*overlay, "AnnounceBody", text(game.config(), texts::ANNOUNCE_TEXT));
  // One missing person is enough to hide the whole row and empty its caption; no face is added
  // then.
  const bool known = pair[0] && pair[1];
  if (known) {
    overlay->add_face(*pair[0]);
    overlay->add_face(*pair[1]);
    paint_relation_chip(overlay->find_node("PairChip"), overlay->find_node("PairChipText"),
                        game.pair_label(pair[0]->id, pair[1]->id));
  }
  if (Widget* row = overlay->find_node("PairRow")) row->set_visible(known);
  set_label(*overlay, "PairInfo", known ? PAIR_INFO : "");
  set_label(*overlay, "HintLabel", text(game.config(), texts::ANNOUNCE_HINT));
  ExamOverlay* self = overlay.get();
  if (auto* know = overlay->find<Button>("KnowBtn")) {
    overlay->links_.push_back(know->pressed.connect([self] { self->dismiss(); }));
    overlay->set_key_buttons({know}, 0, know);
  }
  return overlay;
}

// Both handlers capture exam by value, so each has its own copy after this function has returned.
std::unique_ptr<ExamOverlay> ExamOverlay::create_deal(Game& game, ExamPtr exam) {
  std::unique_ptr<ExamOverlay> overlay = load(DEAL_LAYOUT);
  set_label(*overlay, "DealBody", text(game.config(), texts::DEAL_TEXT));
  set_label(*overlay, "CostLabel", DEAL_COST);
  ExamOverlay* self = overlay.get();
  Game* run = &game;
  if (auto* accept = overlay->find<Button>("AcceptBtn")) {
    overlay->links_.push_back(accept->pressed.connect(
        [self, run, exam] { self->answer(&Game::exam_deal_accept, *run, exam); }));
  }
  if (auto* refuse = overlay->find<Button>("RefuseBtn")) {
    overlay->links_.push_back(refuse->pressed.connect(
        [self, run, exam] { self->answer(&Game::exam_deal_refuse, *run, exam); }));
  }
  // The deal must be answered: no default and no Esc; the player picks with Tab or the arrows.
  overlay->set_key_buttons({overlay->find<Button>("AcceptBtn"), overlay->find<Button>("RefuseBtn")}, -1, nullptr);
  return overlay;
}

// Takes the reply as a pointer to a Game member, so both buttons share one guard. The game
// receives the answer before dismiss(), and a further press then stops at is_dismissed().
void ExamOverlay::answer(void (Game::*reply)(const ExamPtr&), Game& game, const ExamPtr& exam) {
  if (is_dismissed()) return;
  (game.*reply)(exam);
  dismiss();
}

// The card is filled while still owned here; add_child() then takes it over.
void ExamOverlay::add_face(const Person& person) {
  auto* faces = find("FacesBox");
  std::unique_ptr<Widget> card = LayoutLoader().load(FACE_CARD_LAYOUT);
  if (faces == nullptr || !card) return;  // both reported
  dress_person_card(*card, person);
  set_label(*card, "NameLabel", person.display_name());
  faces->add_child(std::move(card));
}

}  // namespace cupid
