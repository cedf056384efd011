/*
 * Loads one JSON content file and reports the outcome as a state instead of throwing. The folder
 * variant first proves that the resolved file lies under its folder, then hands over to the plain
 * reader.
 */
#include "core/content_file.h"

#include <algorithm>
#include <filesystem>

#include "platform/files.h"

namespace cupid {

namespace fs = std::filesystem;

ContentFile read_content_file(const std::string& path) {
  ContentFile file;
  if (!file_exists(path)) return file;
  auto text = read_file(path);
  if (!text) {
    file.state = ContentFile::State::unreadable;
    return file;
  }
  auto parsed = parse_value(*text, &file.error);
  // A list or bare number parses, but is turned into a parse failure here so both share the
  // malformed branch.
  if (parsed && !parsed->is_object()) {
    file.error = {1, 1, "not a JSON object"};
    parsed.reset();
  }
  if (!parsed) {
    file.state = ContentFile::State::malformed;
    return file;
  }
  file.state = ContentFile::State::ok;
  file.value = std::move(*parsed);
  return file;
}

ContentFile read_content_file_in(const std::string& dir, const std::string& name) {
  const std::string path = join_path(dir, name);
  // Checked first because canonical fails on a path that does not exist, which would report a
  // missing file as outside.
  if (!file_exists(path)) return {};
  std::error_code ec;
  const fs::path root = fs::canonical(dir, ec);
  const fs::path real = ec ? fs::path() : fs::canonical(path, ec);
  // Compares whole path components after links are resolved, so a sibling "mods2" does not pass
  // for "mods".
  const auto [end, unused] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
  if (ec || end != root.end()) {
    ContentFile outside;
    outside.state = ContentFile::State::outside;
    return outside;
  }
  return read_content_file(path);
}

std::string describe(const ContentFile& file) {
  switch (file.state) {
    case ContentFile::State::missing:
      return "missing";
    case ContentFile::State::unreadable:
      return "cannot be read";
    case ContentFile::State::malformed:
      return describe(file.error);
    case ContentFile::State::outside:
      return "leads out of its folder";
    case ContentFile::State::ok:
      break;
  }
  return "";
}

}  // namespace cupid
