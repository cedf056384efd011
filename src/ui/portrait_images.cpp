#include "ui/portrait_images.h"

#include "core/face_assets.h"
#include "engine/resources.h"
#include "platform/files.h"

namespace cupid {

std::shared_ptr<Image> PortraitImages::load_tex(std::string_view path) {
  return load_tex(path, Resources::shared());
}

std::shared_ptr<Image> PortraitImages::load_tex(std::string_view path, Resources& resources) {
  if (path.empty()) return nullptr;
  // The engine's cache remembers a missing path as it remembers a picture: the package does
  // not change while the program runs.
  return resources.image(path);
}

std::string PortraitImages::person_image_path(std::string_view person_id) {
  return join_path(FaceAssets::NPC_DIR, std::string(person_id) + ".png");
}

std::shared_ptr<Image> PortraitImages::person_image(std::string_view person_id) {
  if (person_id.empty()) return nullptr;
  return load_tex(person_image_path(person_id));
}

}  // namespace cupid
