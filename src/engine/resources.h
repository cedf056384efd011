#pragma once
// Packaged files (config, scenes, assets) by their package-relative path. Images are decoded
// once and kept; a path found missing is remembered so it costs one existence check.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image.h"

namespace cupid {

class Resources {
 public:
  explicit Resources(std::string root);

  // The program's resources, rooted at the package root; tests may re-root them.
  static Resources& shared();

  const std::string& root() const { return root_; }
  // Points at another package and forgets every cached file.
  void set_root(std::string root);

  // The absolute path of a package path ("res://" prefix allowed); nullopt when the path
  // would leave the package.
  std::optional<std::string> resolve(std::string_view path) const;
  bool exists(std::string_view path) const;
  std::optional<std::string> read_text(std::string_view path) const;
  // The names in a packaged directory, sorted; empty when there is none.
  std::vector<std::string> list(std::string_view dir) const;
  // The decoded image, or nullptr; at most one decode per path for the program's life.
  std::shared_ptr<Image> image(std::string_view path);
  // Decodes every image a layout file names (any text in it ending in .png, .jpg, .jpeg or
  // .webp), so that building the layout finds them decoded. Start-up runs it for the first
  // screen on a worker, while nothing else uses these resources.
  void preload_layout_images(std::string_view layout_path);
  // How many decodes were attempted (a cache that works keeps this low).
  int decode_count() const { return decodes_; }

 private:
  std::string root_;
  std::map<std::string, std::shared_ptr<Image>, std::less<>> images_;
  int decodes_ = 0;
};

}  // namespace cupid
