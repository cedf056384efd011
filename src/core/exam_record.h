#pragma once
// One announced weekly exam.
#include <memory>
#include <optional>
#include <string>

namespace cupid {

struct ExamRecord {
  int announce_day = 0;
  int exam_day = 0;
  std::string a_id;
  std::string b_id;
  std::string snapshot;  // the pair's label at the announcement
  std::optional<bool> passed;
  bool offered = false;
  std::optional<bool> accepted;
  std::string comment;
  std::string anomaly;
};

using ExamPtr = std::shared_ptr<ExamRecord>;

}  // namespace cupid
