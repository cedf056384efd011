/*
 * Sends each log line to the innermost live Capture, or to standard error when there is none.
 * Captures form a stack linked through outer_, so they must be destroyed in reverse order of
 * creation.
 */
#include "platform/dev_log.h"

#include <cstdio>
#include <mutex>

namespace cupid::devlog {

namespace {
Capture* current_capture = nullptr;
}

Capture::Capture() : outer_(current_capture) { current_capture = this; }

Capture::~Capture() { current_capture = outer_; }

bool Capture::contains(std::string_view text) const { return count(text) > 0; }

// Counts lines, not occurrences: "a a" adds one for "a".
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
  // The explicit length is needed because a string_view may lack a terminating null.
  std::fprintf(stderr, "%s: %.*s\n", tag, static_cast<int>(text.size()), text.data());
}

void warning_once(std::string_view key, std::string_view text) {
  // Content is loaded on a worker at start-up while the main thread may warn too.
  static std::mutex guard;
  static std::set<std::string, std::less<>> said;
  {
    std::lock_guard lock(guard);
    // A capture has its own keys, so it still collects a warning already told outside it; clear()
    // keeps them.
    auto& keys = current_capture != nullptr ? current_capture->said_ : said;
    if (!keys.insert(std::string(key)).second) return;
  }
  warning(text);
}

void info(std::string_view text) { write(Level::info, text); }

void warning(std::string_view text) { write(Level::warning, text); }

void error(std::string_view text) { write(Level::error, text); }

}  // namespace cupid::devlog
