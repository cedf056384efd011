#include "engine/resources.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/value.h"

namespace cupid {

namespace {

// The comparison is case-sensitive, so "a.png" matches and "a.PNG" does not.
bool names_image(std::string_view text) {
  for (std::string_view ext : {".png", ".jpg", ".jpeg", ".webp"}) {
    if (text.ends_with(ext)) return true;
  }
  return false;
}

void collect_images(const Value& v, std::vector<std::string>& out) {
  if (v.is_string()) {
    const std::string& text = v.get_ref<const std::string&>();
    if (names_image(text)) out.push_back(text);
  } else if (v.is_object() || v.is_array()) {
    // Looping over an object yields its values, so keys are not looked at.
    for (const Value& item : v) collect_images(item, out);
  }
}

}  // namespace

Resources::Resources(std::string root) : root_(std::move(root)) {}

Resources& Resources::shared() {
  static Resources instance(package_root());
  return instance;
}

void Resources::set_root(std::string root) {
  root_ = std::move(root);
  // Entries are keyed by relative path, so old ones would answer for files of the new root.
  exists_.clear();
  images_.clear();
  json_.clear();
}

std::string_view Resources::bare(std::string_view path) {
  if (path.starts_with("res://")) path.remove_prefix(6);
  return path;
}

std::optional<std::string> Resources::resolve(std::string_view path) const {
  return resolve_inside(root_, bare(path));
}

bool Resources::exists(std::string_view path) const {
  path = bare(path);
  auto it = exists_.find(path);
  if (it != exists_.end()) return it->second;
  auto full = resolve(path);
  ++lookups_;
  const bool found = full && file_exists(*full);
  // A negative answer is kept too, including one for a path that resolve refused.
  exists_.emplace(std::string(path), found);
  return found;
}

std::optional<std::string> Resources::read_text(std::string_view path) const {
  auto full = resolve(path);
  if (!full) return std::nullopt;
  return read_file(*full);
}

std::vector<std::string> Resources::list(std::string_view dir) const {
  std::vector<std::string> names;
  auto full = resolve(dir);
  if (!full) return names;
  if (auto entries = list_directory(*full)) {
    for (const DirEntry& e : *entries) names.push_back(e.name);
  }
  return names;
}

void Resources::preload_layout_images(std::string_view layout_path) {
  // Parsed through the cache, so building the layout afterwards reads nothing again.
  const std::shared_ptr<const Value> layout = json(layout_path).value;
  if (!layout) return;
  std::vector<std::string> paths;
  collect_images(*layout, paths);
  // The returned pointers can be dropped, because images_ keeps its own; a path listed twice is
  // found there the second time.
  for (const std::string& path : paths) image(path);
}

std::shared_ptr<Image> Resources::image(std::string_view path) {
  path = bare(path);
  auto it = images_.find(path);
  if (it != images_.end()) return it->second;
  std::shared_ptr<Image> img;
  if (exists(path)) {
    ++decodes_;
    // exists is true only if resolve gave a path, so there is a value to dereference.
    img = Image::load(*resolve(path));
  }
  // A null result is stored as well, so a failed picture is not tried again.
  images_.emplace(std::string(path), img);
  return img;
}

const Resources::Json& Resources::json(std::string_view path) {
  path = bare(path);
  auto it = json_.find(path);
  if (it != json_.end()) return it->second;
  Json entry;
  ++json_reads_;
  if (auto text = read_text(path)) {
    entry.found = true;
    // Text that does not parse leaves found true and value null, which tells it from a missing
    // file.
    if (auto parsed = parse_value(*text)) entry.value = std::make_shared<const Value>(std::move(*parsed));
  }
  // A std::map does not move its entries as it grows, so the returned reference holds until
  // set_root clears the map.
  return json_.emplace(std::string(path), std::move(entry)).first->second;
}

}  // namespace cupid
