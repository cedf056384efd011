/*
 * Builds the ordered list of absolute directories that may hold the packaged files, then picks the
 * first that passes a test. The list is made from text alone; the disk is read by holds_package,
 * the default test of first_package_root.
 */
#include "platform/package_search.h"

#include <filesystem>

#include "platform/files.h"

namespace cupid {

std::vector<std::string> package_root_candidates(std::string_view executable_dir, std::string_view source_root) {
  std::vector<std::string> out;
  // A relative candidate would be read against the current directory, which is whatever the
  // player's shell or launcher happened to be in.
  const auto add = [&out](const std::filesystem::path& dir) {
    if (!dir.is_absolute()) return;
    // Resolved as text: "/opt/bin/../share/cupid-intern" becomes "/opt/share/cupid-intern", so
    // equal places compare equal below.
    std::string normal = dir.lexically_normal().string();
    // Otherwise "/src/" and "/src" would count as two places; the root "/" keeps its slash.
    if (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    for (const auto& seen : out) {
      if (seen == normal) return;
    }
    out.push_back(normal);
  };
  if (!executable_dir.empty()) {
    const std::filesystem::path exe(executable_dir);
    add(exe);
    add(exe / ".." / "share" / "cupid-intern");
  }
  if (!source_root.empty()) add(std::filesystem::path(source_root));
  return out;
}

bool holds_package(const std::string& dir) {
  return is_directory(join_path(dir, "config")) && is_directory(join_path(dir, "scenes")) &&
         is_directory(join_path(dir, "assets"));
}

std::optional<std::string> first_package_root(const std::vector<std::string>& candidates,
                                              const std::function<bool(const std::string&)>& holds) {
  for (const auto& dir : candidates) {
    if (holds(dir)) return dir;
  }
  return std::nullopt;
}

}  // namespace cupid
