#pragma once
// Widget classes by the names layout files use, so a layout's root (or any node) can be a
// class of a higher layer: src/ui registers its screens and widgets here.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/widget.h"

namespace cupid {

class WidgetRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Widget>()>;

  // The registry layouts are built with; it knows every engine widget from the start.
  static WidgetRegistry& shared();

  void add(std::string name, Factory factory);
  template <typename T>
  void add(std::string name) {
    add(std::move(name), [] { return std::make_unique<T>(); });
  }
  bool has(std::string_view name) const;
  // A new widget of that class, or nullptr for an unknown name.
  std::unique_ptr<Widget> create(std::string_view name) const;

 private:
  WidgetRegistry();
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace cupid
