#pragma once
// The packaged portrait files dealt to persons, listed once per kind and gender.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace cupid {

class FaceAssets {
 public:
  static constexpr const char* NPC_DIR = "assets/portraits";
  static constexpr const char* CUPID_DIR = "assets/portraits/cupid";

  // package_root holds assets/; returned paths are relative to it ("assets/portraits/NPC_f_1.png").
  explicit FaceAssets(std::string package_root) : root_(std::move(package_root)) {}

  // Townsperson portraits for a gender ("男" male, anything else female), in trailing-number order.
  const std::vector<std::string>& npc_faces(std::string_view gender) const;
  // The player's cupid portraits for a gender, in the same order.
  const std::vector<std::string>& cupid_faces(std::string_view gender) const;

  // A listed name without the ".import" / ".remap" suffixes packaging may add.
  static std::string real_name(std::string_view file_name);
  // The digits at the end of a file name without its extension; INT32_MAX when there are none.
  static int trailing_number(std::string_view file_name);

  const std::string& package_root() const { return root_; }

 private:
  const std::vector<std::string>& faces(const char* kind, const char* dir, std::string_view gender,
                                        const char* female_prefix, const char* male_prefix) const;

  std::string root_;
  mutable std::map<std::string, std::vector<std::string>> cache_;
};

}  // namespace cupid
