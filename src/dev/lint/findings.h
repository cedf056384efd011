#pragma once
// What the content checker found: each problem with its file, its place in the file and what
// is wrong, errors and warnings apart.
#include <ostream>
#include <string>
#include <vector>

namespace cupid::lint {

enum class Severity { error, warning };

struct Finding {
  Severity severity;
  std::string file;     // "events.json"
  std::string path;     // "events[3].slots[1].allow_playr"
  std::string message;  // what is wrong, and what would be right
};

class Findings {
 public:
  void error(std::string file, std::string path, std::string message);
  void warning(std::string file, std::string path, std::string message);

  const std::vector<Finding>& all() const { return list_; }
  int count(Severity s) const;
  bool has_errors() const { return count(Severity::error) > 0; }

  // Errors first, then warnings, each as "file: path: message"; nothing at all when clean.
  void print(std::ostream& out) const;

 private:
  void add(Severity s, std::string file, std::string path, std::string message);
  std::vector<Finding> list_;
};

}  // namespace cupid::lint
