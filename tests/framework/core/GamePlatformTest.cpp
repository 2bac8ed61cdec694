/*
 * Checks that platforms are sets of flags, where belonging to a group means sharing a flag with
 * it, and that an override replaces the detected platform until `Unknown` is set.
 */
#include "framework/core/GamePlatform.h"

#include <gtest/gtest.h>

namespace {

TEST(PlatformEnumExtensions, SharedFlagsMakeAPlatform) {
  EXPECT_TRUE(PlatformEnumExtensions::IsOfPlatform(Platform::Android | Platform::Editor, Platform::Mobile));
  EXPECT_FALSE(PlatformEnumExtensions::IsOfPlatform(Platform::Editor, Platform::Computer));
  EXPECT_TRUE(PlatformEnumExtensions::IsOfPlatform(Platform::Linux, Platform::Computer));
  // `Unknown` shares no flag even with itself, so this is no test for equality.
  EXPECT_FALSE(PlatformEnumExtensions::IsOfPlatform(Platform::Unknown, Platform::Unknown));
  EXPECT_EQ(Platform::Mobile, Platform::iOS | Platform::Android);
  EXPECT_EQ(Platform::Xbox, Platform::Xbox360 | Platform::XboxOne);
  EXPECT_EQ(Platform::Playstation, Platform::Ps3 | Platform::Ps4);
  EXPECT_EQ(Platform::Computer, Platform::Win64 | Platform::OsX | Platform::Linux);
}

TEST(GamePlatform, ReportsTheRealPlatformUnlessOverridden) {
  // The override is static: it is cleared first in case an earlier test left one, and again below
  // for those that follow. The real platform expected here is Linux.
  GamePlatform::OverrideCurrentPlatform(Platform::Unknown);
  EXPECT_EQ(GamePlatform::CurrentPlatform(), Platform::Linux);
  GamePlatform::OverrideCurrentPlatform(*GamePlatform::FromName("Android"));
  EXPECT_EQ(GamePlatform::CurrentPlatform(), Platform::Android);
  EXPECT_TRUE(PlatformEnumExtensions::IsOfPlatform(GamePlatform::CurrentPlatform(), Platform::Mobile));
  GamePlatform::OverrideCurrentPlatform(Platform::Unknown);
  EXPECT_FALSE(GamePlatform::FromName("amiga").has_value());
}

}  // namespace
