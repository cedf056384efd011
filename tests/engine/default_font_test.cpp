// The default font: the packaged face when it is there, else a warning and the system face.
#include <gtest/gtest.h>

#include "engine/default_font.h"
#include "engine/label.h"
#include "platform/dev_log.h"
#include "temp_package.h"

namespace cupid {
namespace {

TEST(DefaultFont, MissingPackagedFaceWarnsAndKeepsTheSystemFace) {
  testing::TempPackage package;
  const std::string before = default_font_family();
  devlog::Capture log;
  setup_default_font(package.root());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, devlog::Level::warning);
  EXPECT_EQ(log.lines()[0].text, "未找到中文字体，将使用系统回退字体");
  EXPECT_EQ(default_font_family(), before);
  // The system face still sets Chinese, with emoji from the fallback, at the default size.
  Label label("丘比特😊");
  EXPECT_GT(label.measure(-1).x, 3 * 0.8 * DEFAULT_FONT_SIZE);
}

TEST(DefaultFont, PackagedFaceThatDoesNotLoadIsSilent) {
  testing::TempPackage package;
  package.write(BASE_FONT_PATH, "not a font");
  const std::string before = default_font_family();
  devlog::Capture log;
  setup_default_font(package.root());
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(default_font_family(), before);
}

}  // namespace
}  // namespace cupid
