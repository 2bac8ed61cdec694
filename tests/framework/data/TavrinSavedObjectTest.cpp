/*
 * Loads a scene from disk and checks that the component on its lamp comes out with the expected
 * container, key and value flag; the fatal null checks keep later lines from dereferencing a
 * missing object.
 */
#include "framework/data/TavrinSavedObject.h"

#include <gtest/gtest.h>

#include "framework/core/FrameworkFixture.h"

namespace {

class TavrinSavedObjectTest : public FrameworkTest {};

TEST_F(TavrinSavedObjectTest, SceneFilesSetItsContainerAndKey) {
  ASSERT_NE(engine.Scenes().LoadScene("SavedObject"), nullptr);
  engine::GameObject* lamp = engine.FindObject("Lamp");
  ASSERT_NE(lamp, nullptr);
  const auto* saved = lamp->GetComponent<TavrinSavedObject>();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->SaveContaier, TSC::PlayerManual);
  EXPECT_EQ(saved->Key, "lamp_on");
  EXPECT_TRUE(saved->HasValue);
}

}  // namespace
