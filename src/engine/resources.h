#pragma once
// Packaged files (config, scenes, assets) by their package-relative path. Packaged files do not
// change while the program runs, so what was found out about a path is kept: whether it
// exists, its decoded image, its parsed JSON. A missing path costs one existence check.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image.h"
#include "platform/value.h"

namespace cupid {

class Resources {
 public:
  explicit Resources(std::string root);

  // The program's resources, rooted at the package root; tests may re-root them.
  static Resources& shared();

  const std::string& root() const { return root_; }
  // Points at another package and forgets everything known about the old one.
  void set_root(std::string root);

  // The absolute path of a package path ("res://" prefix allowed); nullopt when the path
  // would leave the package.
  std::optional<std::string> resolve(std::string_view path) const;
  // Whether the package has that file; looked up on disk once per path.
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

  // A packaged JSON file, read and parsed at most once per path.
  struct Json {
    bool found = false;
    // nullptr when the file is missing or is not JSON.
    std::shared_ptr<const Value> value;
  };
  const Json& json(std::string_view path);
  // How many files were read for json() (a cache that works keeps this low).
  int json_reads() const { return json_reads_; }
  // How many existence checks reached the disk.
  int disk_lookups() const { return lookups_; }

 private:
  // The path without its "res://" prefix.
  static std::string_view bare(std::string_view path);

  std::string root_;
  mutable std::map<std::string, bool, std::less<>> exists_;
  std::map<std::string, std::shared_ptr<Image>, std::less<>> images_;
  std::map<std::string, Json, std::less<>> json_;
  int decodes_ = 0;
  int json_reads_ = 0;
  mutable int lookups_ = 0;
};

}  // namespace cupid
