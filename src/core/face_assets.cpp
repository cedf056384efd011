/*
 * Finds portrait files by name prefix and serves them in a stable numeric order. Both public
 * lookups go through one routine that lists the folder, restores the real file names, filters and
 * sorts them, then caches the result per kind and gender. Later calls never touch the disk again,
 * so files added afterwards are not seen.
 */
#include "core/face_assets.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "core/gender.h"
#include "platform/files.h"

namespace cupid {

namespace {

const char* const IMAGE_EXTS[] = {"png", "jpg", "jpeg", "webp"};

bool ends_with(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

bool has_image_extension(std::string_view name) {
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  std::string ext(name.substr(dot + 1));
  // Extensions match in any case; the unsigned char keeps tolower defined for bytes above 127.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* e : IMAGE_EXTS) {
    if (ext == e) return true;
  }
  return false;
}

}  // namespace

std::string FaceAssets::real_name(std::string_view file_name) {
  // Loops because suffixes can be stacked: "a.png.import.remap" ends as "a.png".
  while (true) {
    if (ends_with(file_name, ".import")) {
      file_name.remove_suffix(7);
    } else if (ends_with(file_name, ".remap")) {
      file_name.remove_suffix(6);
    } else {
      return std::string(file_name);
    }
  }
}

int FaceAssets::trailing_number(std::string_view file_name) {
  size_t dot = file_name.rfind('.');
  std::string_view stem = dot == std::string_view::npos ? file_name : file_name.substr(0, dot);
  size_t start = stem.size();
  while (start > 0 && std::isdigit(static_cast<unsigned char>(stem[start - 1]))) --start;
  // Names without a number sort after the numbered ones.
  if (start == stem.size()) return INT_MAX;
  long long n = 0;
  for (size_t i = start; i < stem.size(); ++i) {
    n = n * 10 + (stem[i] - '0');
    // Stopping at the first value too large keeps n far from overflow, however many digits follow.
    if (n >= INT_MAX) return INT_MAX;
  }
  return static_cast<int>(n);
}

const std::vector<std::string>& FaceAssets::npc_faces(std::string_view gender) const {
  return faces("npc", NPC_DIR, gender, "NPC_f_", "NPC_m_");
}

const std::vector<std::string>& FaceAssets::cupid_faces(std::string_view gender) const {
  return faces("cupid", CUPID_DIR, gender, "CUPID_f_", "CUPID_m_");
}

const std::vector<std::string>& FaceAssets::faces(const char* kind, const char* dir,
                                                  std::string_view gender,
                                                  const char* female_prefix,
                                                  const char* male_prefix) const {
  const bool female = !is_male_gender(gender);
  const std::string key = std::string(kind) + (female ? "|f" : "|m");
  auto cached = cache_.find(key);
  // Map entries do not move when others are added, so references handed out earlier stay valid.
  if (cached != cache_.end()) return cached->second;

  const std::string_view wanted = female ? female_prefix : male_prefix;
  const std::string_view other = female ? male_prefix : female_prefix;

  std::vector<std::string> paths;
  // A folder that cannot be listed yields an empty list, which is cached too.
  if (auto entries = list_directory(join_path(root_, dir))) {
    for (const DirEntry& entry : *entries) {
      if (entry.is_directory) continue;
      const std::string name = real_name(entry.name);
      if (!name.starts_with(wanted) || name.starts_with(other) || !has_image_extension(name)) {
        continue;
      }
      std::string path = join_path(dir, name);
      // "NPC_f_1.png" and "NPC_f_1.png.import" reduce to the same path, which must be dealt only
      // once.
      if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
    }
  }
  // Numeric order puts NPC_f_2 before NPC_f_10; equal numbers fall back to the path, so the order
  // does not depend on the directory listing.
  std::stable_sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
    int na = trailing_number(a), nb = trailing_number(b);
    return na != nb ? na < nb : a < b;
  });
  return cache_.emplace(key, std::move(paths)).first->second;
}

}  // namespace cupid
