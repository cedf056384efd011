#pragma once
// What a day's settlement returns for the report overlay.
#include <optional>
#include <string>
#include <vector>

#include "core/exam_record.h"
#include "core/report_row.h"

namespace cupid {

struct DailyReport {
  std::vector<ReportRow> rows;
  std::string ending_id;  // "" while the run goes on
  int day = 0;
  std::optional<std::string> random_text;  // the last random event's text, when any happened
  ExamPtr exam;                            // the exam judged in this settlement, when any
};

// One citizen's verdict on the ending screen.
struct CitizenVerdict {
  PersonPtr person;
  std::string state;
  std::string text;
};

// Everything the ending screen shows about a finished run.
struct EndingPayload {
  Value def = Value::object();
  int day = 0;
  int love = 0;
  int hate = 0;
  int clues = 0;
  int exams_passed = 0;
  int exams_total = 0;
  std::vector<std::string> lines;
  std::vector<CitizenVerdict> citizen_verdicts;
};

}  // namespace cupid
