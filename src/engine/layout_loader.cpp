/*
 * Turns parsed JSON nodes into widgets by recursion: load and load_text both end in build_root,
 * build makes one widget or hands over to instance, and apply sets its properties and then builds
 * its children. An instance node goes back through load, so the nested layout gets a reader of its
 * own and its faults are logged under its own name. The chain of layouts now being built is kept
 * in open_, which serves both the check for cycles and the starting depth.
 */
#include "engine/layout_loader.h"

#include <algorithm>

#include "engine/property_reader.h"
#include "engine/resources.h"
#include "engine/widget_registry.h"
#include "platform/dev_log.h"
#include "platform/text_format.h"
#include "platform/value.h"

namespace cupid {

namespace {
// Instances nested deeper than this are a fault in the files, not a design.
constexpr int MAX_INSTANCE_DEPTH = 16;
// Keys of a node that are not widget properties.
bool is_structural(std::string_view key) {
  return key == "type" || key == "name" || key == "children" || key == "instance" || key.starts_with("_");
}
}  // namespace

LayoutLoader::LayoutLoader() : LayoutLoader(Resources::shared(), WidgetRegistry::shared()) {}

LayoutLoader::LayoutLoader(Resources& resources, const WidgetRegistry& registry)
    : resources_(resources), registry_(registry) {}

std::unique_ptr<Widget> LayoutLoader::load(std::string_view path) {
  const std::string p(path);
  // Parsed once per path: every event tag and hand card is built from the same tree.
  const Resources::Json& file = resources_.json(path);
  if (!file.found) {
    devlog::error(fill("layout %s: cannot be read", {p}));
    return nullptr;
  }
  // Paths are compared as plain text, so two spellings of one path do not match here; the depth
  // limit in instance ends such a cycle.
  if (std::find(open_.begin(), open_.end(), p) != open_.end()) {
    devlog::error(fill("layout %s: includes itself", {p}));
    return nullptr;
  }
  // Held while building: a layout that instances others may make the cache grow.
  const std::shared_ptr<const Value> parsed = file.value;
  // Popped again once the tree is built, so open_ holds the current chain and not all that was
  // loaded: a layout may be instanced twice side by side, but not inside itself.
  open_.push_back(p);
  auto root = build_root(parsed.get(), p);
  open_.pop_back();
  return root;
}

std::unique_ptr<Widget> LayoutLoader::load_text(std::string_view text, std::string_view label) {
  const std::optional<Value> parsed = parse_value(text);
  return build_root(parsed ? &*parsed : nullptr, std::string(label));
}

std::unique_ptr<Widget> LayoutLoader::build_root(const Value* parsed, const std::string& name) {
  if (parsed == nullptr) {
    devlog::error(fill("layout %s: not valid JSON", {name}));
    return nullptr;
  }
  if (!parsed->is_object()) {
    devlog::error(fill("layout %s: the root is not a node", {name}));
    return nullptr;
  }
  PropertyReader reader(resources_, name);
  // The depth is the number of open layouts: 1 for a layout loaded directly, 2 for one it
  // instances, 0 for load_text, which adds nothing to open_.
  auto root = build(*parsed, reader, static_cast<int>(open_.size()));
  if (root) root->set_layout_path(name);
  return root;
}

std::unique_ptr<Widget> LayoutLoader::build(const Value& node, PropertyReader& reader, int depth) {
  if (!node.is_object()) {
    reader.set_context("?", "children");
    reader.report("a child is not a node");
    return nullptr;
  }
  const std::string name = text_of(node, "name");
  if (node.contains("instance")) return instance(node, reader, depth);
  const std::string type = text_of(node, "type", "Widget");
  std::unique_ptr<Widget> w = registry_.create(type);
  if (!w) {
    reader.set_context(name, "type");
    reader.report(fill("unknown widget type %s", {type}));
    // A plain widget stands in, so the node's children still load and keep their place in the
    // tree.
    w = std::make_unique<Widget>();
  }
  w->set_name(name);
  apply(*w, node, reader, depth);
  return w;
}

std::unique_ptr<Widget> LayoutLoader::instance(const Value& node, PropertyReader& reader, int depth) {
  const std::string name = text_of(node, "name");
  reader.set_context(name, "instance");
  std::string path;
  if (!reader.text(member(node, "instance"), path)) return nullptr;
  if (depth >= MAX_INSTANCE_DEPTH) {
    reader.report("instances nest too deep");
    return nullptr;
  }
  std::unique_ptr<Widget> w = load(path);
  if (!w) {
    // load worked with another reader, so the context here is still this node's instance key.
    reader.report(fill("cannot instance %s", {path}));
    return nullptr;
  }
  if (!name.empty()) w->set_name(name);
  // The layout's own properties are already set, so the node's values win, and its children join
  // those the layout brought.
  apply(*w, node, reader, depth);
  return w;
}

void LayoutLoader::apply(Widget& w, const Value& node, PropertyReader& reader, int depth) {
  for (const auto& [key, value] : node.items()) {
    if (is_structural(key)) continue;
    reader.set_context(w.name(), key);
    if (!w.set_property(key, value, reader)) reader.report(fill("not a property of %s", {std::string(w.class_name())}));
  }
  const Value& children = member(node, "children");
  if (children.is_null()) return;
  if (!children.is_array()) {
    reader.set_context(w.name(), "children");
    reader.report("expected a list of nodes");
    return;
  }
  for (const Value& c : children) {
    if (auto child = build(c, reader, depth)) w.add_child(std::move(child));
  }
}

}  // namespace cupid
