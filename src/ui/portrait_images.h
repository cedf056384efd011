#pragma once
// The image side of the portraits (the textures behind FaceAssets): each portrait picture is
// decoded at most once per path for the program's life, through the engine's image cache. The
// lists of packaged portrait files are core's FaceAssets; this class only loads and never
// needs an instance.
#include <memory>
#include <string>
#include <string_view>

#include "engine/image.h"

namespace cupid {

class Resources;

class PortraitImages {
 public:
  PortraitImages() = delete;

  // The picture at that package path, decoded at most once; nullptr for an empty path or a
  // path the package does not have. A missing path is remembered too: it costs one
  // existence check for the program's life.
  static std::shared_ptr<Image> load_tex(std::string_view path);
  static std::shared_ptr<Image> load_tex(std::string_view path, Resources& resources);

  // Where a person's own portrait would be: assets/portraits/<id>.png.
  static std::string person_image_path(std::string_view person_id);
  // That picture, or nullptr when the package has none (or the id is empty).
  static std::shared_ptr<Image> person_image(std::string_view person_id);
};

}  // namespace cupid
