#include "core/content_pack.h"

#include "platform/files.h"

namespace cupid {

ContentPack pack_at(const std::string& dir) { return {dir, dir}; }

std::vector<ContentPack> packs_in(const std::string& mods_dir) {
  std::vector<ContentPack> packs;
  auto entries = list_directory(mods_dir);
  if (!entries) return packs;
  for (const DirEntry& e : *entries) {
    // Hidden folders are an editor's or a file manager's, not packs.
    if (e.is_directory && !e.name.empty() && e.name[0] != '.') packs.push_back({e.name, join_path(mods_dir, e.name)});
  }
  return packs;
}

}  // namespace cupid
