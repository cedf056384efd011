#pragma once
// A popup waiting for the game screen: an overlay or a card notice, shown one at a time.
#include <string>

#include "core/exam_record.h"

namespace cupid {

struct PopupEntry {
  std::string type;  // "intro_team", "exam_announce", "join", "card_notice", "exam_deal"
  // "card_notice": the card dealt.
  std::string card_name;
  std::string card_type;
  int expires_day = 0;
  // "exam_deal": the exam the deal is about.
  ExamPtr exam;
};

}  // namespace cupid
