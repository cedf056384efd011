#pragma once
// One row of a day's settlement report.
#include <string>
#include <vector>

#include "core/person.h"

namespace cupid {

struct ReportRow {
  std::string kind;  // "event", "rel", "pending", "fail", "card_expire", "random", "idle", "exam", "deal"
  std::string title;
  std::string text;
  std::string desc;                // "event" and "fail" rows only
  std::vector<PersonPtr> persons;  // in "exam" rows an entry may be nullptr
  std::string card_name;
  int love = 0;
  int hate = 0;
  std::string comment;  // "exam" rows only
  std::string anomaly;  // "exam" rows only
};

}  // namespace cupid
