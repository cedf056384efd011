#include "platform/dev_log.h"

#include <cstdio>

namespace cupid::devlog {

namespace {
Capture* current_capture = nullptr;
}

Capture::Capture() : outer_(current_capture) { current_capture = this; }

Capture::~Capture() { current_capture = outer_; }

bool Capture::contains(std::string_view text) const { return count(text) > 0; }

int Capture::count(std::string_view text) const {
  int n = 0;
  for (const Line& line : lines_) {
    if (line.text.find(text) != std::string::npos) ++n;
  }
  return n;
}

void write(Level level, std::string_view text) {
  if (current_capture != nullptr) {
    current_capture->lines_.push_back({level, std::string(text)});
    return;
  }
  const char* tag = level == Level::info ? "INFO" : level == Level::warning ? "WARNING" : "ERROR";
  std::fprintf(stderr, "%s: %.*s\n", tag, static_cast<int>(text.size()), text.data());
}

void info(std::string_view text) { write(Level::info, text); }

void warning(std::string_view text) { write(Level::warning, text); }

void error(std::string_view text) { write(Level::error, text); }

}  // namespace cupid::devlog
