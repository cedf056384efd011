// The default font: the packaged face when it is there, else a warning and the system face.
#include <gtest/gtest.h>

#include "engine/default_font.h"
#include "engine/label.h"
#include "platform/dev_log.h"
#include "temp_package.h"

namespace cupid {
namespace {

TEST(DefaultFont, MissingPackagedFaceKeepsTheSystemFaceAndWarnsOnlyWithoutAnyChineseFace) {
  testing::TempPackage package;
  const std::string before = default_font_family();
  for (bool system_has_chinese : {true, false}) {
    SCOPED_TRACE(system_has_chinese);
    devlog::Capture log;
    setup_default_font(package.root(), [&] { return system_has_chinese; });
    if (system_has_chinese) {
      EXPECT_TRUE(log.lines().empty());
    } else {
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_EQ(log.lines()[0].level, devlog::Level::warning);
      EXPECT_EQ(log.lines()[0].text, "未找到中文字体，将使用系统回退字体");
    }
    EXPECT_EQ(default_font_family(), before);
  }
  // The system face still sets Chinese, with emoji from the fallback, at the default size.
  Label label("丘比特😊");
  EXPECT_GT(label.measure(-1).x, 3 * 0.8 * DEFAULT_FONT_SIZE);
}

TEST(DefaultFont, TheMachinesNotoSansCjkCoversChineseSoAStartIsSilent) {
  // The machines we build on have fonts-noto-cjk (the README's packages).
  EXPECT_TRUE(system_font_covers_chinese());
  testing::TempPackage package;
  devlog::Capture log;
  setup_default_font(package.root());
  EXPECT_TRUE(log.lines().empty());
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
