#include "engine/resources.h"

#include "platform/files.h"
#include "platform/paths.h"

namespace cupid {

Resources::Resources(std::string root) : root_(std::move(root)) {}

Resources& Resources::shared() {
  static Resources instance(package_root());
  return instance;
}

void Resources::set_root(std::string root) {
  root_ = std::move(root);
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

std::shared_ptr<Image> Resources::image(std::string_view path) {
  path = bare(path);
  auto it = images_.find(path);
  if (it != images_.end()) return it->second;
  std::shared_ptr<Image> img;
  if (exists(path)) {
    ++decodes_;
    img = Image::load(*resolve(path));
  }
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
    if (auto parsed = parse_value(*text)) entry.value = std::make_shared<const Value>(std::move(*parsed));
  }
  return json_.emplace(std::string(path), std::move(entry)).first->second;
}

}  // namespace cupid
