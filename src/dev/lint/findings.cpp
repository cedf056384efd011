/*
 * Collects problems in the order they are found and prints them grouped by severity. Both public
 * reporters go through one private step that drops repeats, so counts and output see distinct
 * findings.
 */
#include "dev/lint/findings.h"

#include <algorithm>

namespace cupid::lint {

void Findings::add(Severity s, std::string file, std::string path, std::string message) {
  // One problem is reported once, however many checks arrive at it.
  for (const Finding& f : list_) {
    // Severity counts too: the same text as error and as warning is kept twice. The return comes
    // before the moves below, so the strings are given up just for a new finding.
    if (f.severity == s && f.file == file && f.path == path && f.message == message) return;
  }
  list_.push_back({s, std::move(file), std::move(path), std::move(message)});
}

void Findings::error(std::string file, std::string path, std::string message) {
  add(Severity::error, std::move(file), std::move(path), std::move(message));
}

void Findings::warning(std::string file, std::string path, std::string message) {
  add(Severity::warning, std::move(file), std::move(path), std::move(message));
}

int Findings::count(Severity s) const {
  return static_cast<int>(std::count_if(list_.begin(), list_.end(), [s](const Finding& f) { return f.severity == s; }));
}

void Findings::print(std::ostream& out) const {
  for (Severity s : {Severity::error, Severity::warning}) {
    const int n = count(s);
    if (n == 0) continue;
    const char* kind = s == Severity::error ? "error" : "warning";
    out << n << ' ' << kind << (n == 1 ? "" : "s") << ":\n";
    for (const Finding& f : list_) {
      if (f.severity == s) out << f.file << ": " << f.path << ": " << f.message << '\n';
    }
  }
}

}  // namespace cupid::lint
