#pragma once
// Builds widget trees from layout files (JSON under scenes/). A node is
//   {"type": "VBox", "name": "Rows", <properties>, "children": [nodes]}
// or {"instance": "scenes/ui_parts/row.json", "name": ..., <properties>} for a copy of another
// layout with its root's properties overridden. Files are untrusted: every fault is reported
// in the developer log with the layout and the spot, and the rest still loads.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/widget.h"

namespace cupid {

class Resources;
class WidgetRegistry;
class PropertyReader;

class LayoutLoader {
 public:
  LayoutLoader();
  LayoutLoader(Resources& resources, const WidgetRegistry& registry);

  // The tree of a packaged layout, or nullptr when the file is missing, is not JSON or has no
  // root node (each reported). The file is read and parsed once per path (through the
  // resources); every call builds a new tree of its own.
  std::unique_ptr<Widget> load(std::string_view path);
  // The same for layout text that did not come from the package (developer tools).
  std::unique_ptr<Widget> load_text(std::string_view text, std::string_view label);

 private:
  // The tree of a parsed layout (nullptr: not JSON), named after its file.
  std::unique_ptr<Widget> build_root(const Value* parsed, const std::string& name);
  std::unique_ptr<Widget> build(const Value& node, PropertyReader& reader, int depth);
  std::unique_ptr<Widget> instance(const Value& node, PropertyReader& reader, int depth);
  void apply(Widget& w, const Value& node, PropertyReader& reader, int depth);

  Resources& resources_;
  const WidgetRegistry& registry_;
  // Layouts being built, to refuse instances that include themselves.
  std::vector<std::string> open_;
};

}  // namespace cupid
