#include "engine/resources.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/value.h"

namespace cupid {

namespace {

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
  images_.clear();
}

std::optional<std::string> Resources::resolve(std::string_view path) const {
  if (path.starts_with("res://")) path.remove_prefix(6);
  return resolve_inside(root_, path);
}

bool Resources::exists(std::string_view path) const {
  auto full = resolve(path);
  return full && file_exists(*full);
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
  const std::optional<std::string> text = read_text(layout_path);
  if (!text) return;
  const std::optional<Value> layout = parse_value(*text);
  if (!layout) return;
  std::vector<std::string> paths;
  collect_images(*layout, paths);
  for (const std::string& path : paths) image(path);
}

std::shared_ptr<Image> Resources::image(std::string_view path) {
  if (path.starts_with("res://")) path.remove_prefix(6);
  auto it = images_.find(path);
  if (it != images_.end()) return it->second;
  std::shared_ptr<Image> img;
  if (auto full = resolve(path); full && file_exists(*full)) {
    ++decodes_;
    img = Image::load(*full);
  }
  images_.emplace(std::string(path), img);
  return img;
}

}  // namespace cupid
