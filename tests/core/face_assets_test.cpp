/*
 * Builds portrait folders from empty files and checks how FaceAssets sorts the names into lists by
 * gender and role, since only file names matter to it. The other test covers a missing folder and
 * the two static name helpers.
 */
#include "core/face_assets.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace cupid {
namespace {

using testing::TempDir;

TEST(FaceAssets, ListsOrderedByTrailingNumberWithSuffixesRemoved) {
  TempDir root;
  // NPC_f_1.jpg and its .import twin yield one entry. The lower-case npc_ prefix and the .gif are
  // left out, but an upper-case .PNG extension counts. Numbers compare as numbers, so 2 precedes
  // 10, and names without one follow in name order.
  for (const char* f : {"NPC_f_2.png", "NPC_f_10.png", "NPC_f_1.jpg.import", "NPC_f_1.jpg",
                        "NPC_f_x.png", "NPC_f_b.webp", "npc_f_3.png", "NPC_f_3.PNG",
                        "NPC_f_4.gif", "NPC_m_1.png", "NPC_m_2.jpeg.remap.import"}) {
    root.write(std::string("assets/portraits/") + f, "");
  }
  root.write("assets/portraits/cupid/CUPID_f_1.png", "");
  root.write("assets/portraits/cupid/CUPID_m_3.png", "");
  FaceAssets faces(root.path());

  const std::vector<std::string> female = {
      "assets/portraits/NPC_f_1.jpg",  "assets/portraits/NPC_f_2.png",
      "assets/portraits/NPC_f_3.PNG",  "assets/portraits/NPC_f_10.png",
      "assets/portraits/NPC_f_b.webp", "assets/portraits/NPC_f_x.png",
  };
  EXPECT_EQ(faces.npc_faces("女"), female);
  const std::vector<std::string> male = {"assets/portraits/NPC_m_1.png",
                                         "assets/portraits/NPC_m_2.jpeg"};
  EXPECT_EQ(faces.npc_faces("男"), male);
  // One rule for every gender text: "男" is a man, anything else a woman.
  EXPECT_EQ(faces.npc_faces(""), female);
  EXPECT_EQ(faces.npc_faces("F"), female);
  EXPECT_EQ(faces.cupid_faces("女"), std::vector<std::string>{"assets/portraits/cupid/CUPID_f_1.png"});
  EXPECT_EQ(faces.cupid_faces("男"), std::vector<std::string>{"assets/portraits/cupid/CUPID_m_3.png"});

  // Cached for the life of the program: a file added later is not seen.
  root.write("assets/portraits/NPC_f_0.png", "");
  EXPECT_EQ(faces.npc_faces("女").size(), female.size());
}

TEST(FaceAssets, MissingDirectoryGivesEmptyLists) {
  FaceAssets faces("/nonexistent/root");
  EXPECT_TRUE(faces.npc_faces("女").empty());
  EXPECT_TRUE(faces.cupid_faces("男").empty());
  EXPECT_EQ(FaceAssets::real_name("CUPID_m_2.jpg.remap"), "CUPID_m_2.jpg");
  // A number too large for an int is held at the maximum instead of overflowing.
  EXPECT_EQ(FaceAssets::trailing_number("NPC_f_99999999999999.png"), INT32_MAX);
}

}  // namespace
}  // namespace cupid
