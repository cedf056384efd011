/*
 * Finds the packaged files and the player's data directory, and confines paths read from files to
 * a root. The package search runs once: the executable's place gives the candidates, and both the
 * list and the result are kept in function statics, so package_root and missing_package_message
 * agree for the life of the process.
 */
#include "platform/paths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/files.h"
#include "platform/package_search.h"

// The source tree to fall back on; an installed build leaves it out.
#ifndef CUPID_SOURCE_ROOT
#define CUPID_SOURCE_ROOT ""
#endif

namespace cupid {

namespace fs = std::filesystem;

namespace {

std::string executable_dir() {
  std::error_code ec;
  // When the link cannot be read, the empty result makes package_root_candidates skip both places
  // derived from the executable.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

const std::vector<std::string>& searched_roots() {
  static const std::vector<std::string> dirs = package_root_candidates(executable_dir(), CUPID_SOURCE_ROOT);
  return dirs;
}

std::optional<std::string> found_package_root() {
  static const std::optional<std::string> root = first_package_root(searched_roots());
  return root;
}

}  // namespace

const std::string& package_root() {
  // With nothing found, a place that holds nothing: never the current directory.
  static const std::string root =
      found_package_root().value_or(searched_roots().empty() ? "/" : searched_roots().front());
  return root;
}

std::string missing_package_message() {
  if (found_package_root()) return {};
  std::string looked;
  for (const auto& dir : searched_roots()) looked += (looked.empty() ? "" : ", ") + dir;
  return "cannot find the game's files (config/, scenes/, assets/); looked in: " +
         (looked.empty() ? std::string("nowhere") : looked);
}

std::string default_config_dir() { return join_path(package_root(), "config"); }

std::string default_user_data_dir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative value is ignored, since it would depend on the current directory.
  if (xdg != nullptr && xdg[0] == '/') return join_path(xdg, "cupid-intern");
  const char* home = std::getenv("HOME");
  std::string base = home != nullptr && home[0] != '\0' ? home : ".";
  return join_path(join_path(base, ".local/share"), "cupid-intern");
}

// Works on the text part by part, with parts as a stack: "a/../b" gives root/b, while "a/../../b"
// is refused because the second ".." finds the stack empty.
std::optional<std::string> resolve_inside(std::string_view root, std::string_view relative) {
  if (relative.empty() || relative.front() == '/') return std::nullopt;
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    std::string_view part = relative.substr(start, end - start);
    if (part == "..") {
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      // A NUL would end the path early in C calls, so the file opened would not be the one
      // checked.
      if (part.find('\0') != std::string_view::npos) return std::nullopt;
      parts.emplace_back(part);
    }
    start = end + 1;
  }
  // Something like "a/.." or "." names the root itself, which is refused too.
  if (parts.empty()) return std::nullopt;
  std::string out(root);
  for (const auto& p : parts) out = join_path(out, p);
  return out;
}

}  // namespace cupid
