#pragma once
// Developer log: problems the player need not see (missing content, bad layouts, save failures).
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace cupid::devlog {

enum class Level { info, warning, error };

struct Line {
  Level level;
  std::string text;
};

// What the program took that a developer should know of (the content packs in use).
void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
// A warning written the first time its key comes, and never again in this process (its
// forks included, when it came before them), so a fault met at every turn is told once.
void warning_once(std::string_view key, std::string_view text);

// While a capture lives, lines are collected here instead of going to standard error.
// Captures nest; the innermost one receives the lines.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  // Whether any line contains the given text.
  bool contains(std::string_view text) const;
  // How many lines contain the given text.
  int count(std::string_view text) const;
  void clear() { lines_.clear(); }

 private:
  friend void write(Level, std::string_view);
  friend void warning_once(std::string_view, std::string_view);
  std::vector<Line> lines_;
  std::set<std::string, std::less<>> said_;  // keys of warning_once while this capture lives
  Capture* outer_;
};

void write(Level level, std::string_view text);

}  // namespace cupid::devlog
