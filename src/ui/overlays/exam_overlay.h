#pragma once
// The weekly exam, in one of two forms: the announcement of the pair to bring closer, or the
// examiner's private deal, whose answer goes to the game before the overlay closes. Neither
// closes on a press outside its card.
#include <memory>
#include <vector>

#include "core/exam_record.h"
#include "ui/overlays/overlay_base.h"

namespace cupid {

class Game;
struct Person;

class ExamOverlay : public OverlayBase {
 public:
  static constexpr const char* CLASS_NAME = "ExamOverlay";
  static constexpr const char* ANNOUNCE_LAYOUT = "scenes/overlays/exam_announce_overlay.json";
  static constexpr const char* DEAL_LAYOUT = "scenes/overlays/exam_deal_overlay.json";
  static constexpr const char* FACE_CARD_LAYOUT = "scenes/ui_parts/exam_face_card.json";
  std::string_view class_name() const override { return CLASS_NAME; }

  // The most recently announced exam with its pair as they stand now; KnowBtn closes it.
  static std::unique_ptr<ExamOverlay> create_announce(Game& game);
  // The deal for that exam: AcceptBtn and RefuseBtn answer it, then close.
  static std::unique_ptr<ExamOverlay> create_deal(Game& game, ExamPtr exam);

 private:
  static std::unique_ptr<ExamOverlay> load(const char* layout);
  void add_face(const Person& person);
  // Runs the answer once, however many buttons are pressed in one frame, then closes.
  void answer(void (Game::*reply)(const ExamPtr&), Game& game, const ExamPtr& exam);

  std::vector<Connection> links_;
};

}  // namespace cupid
