/*
 * Starts the save system through the Tavrin component and checks that a value saved beforehand is
 * loaded again. The value is written to disk and cleared from memory first, so finding 3
 * afterwards proves that it came from the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/core/FrameworkFixture.h"
#include "framework/data/TavrinSaveManager.h"

namespace {

class TavrinSaveManagerBootTest : public FrameworkTest {};

TEST_F(TavrinSaveManagerBootTest, TheRootStartsTheSaveSystemOnItsFirstFrame) {
  // A global container kept by an earlier run, which made no actor, with the shipped
  // configuration (enciphered files).
  std::string error;
  Tavrin::SetSettings(TavrinSettings::FromJson(*engine.GetResources().LoadConfig("TavrinSettings"), error));
  ASSERT_NE(Tavrin::Settings(), nullptr) << error;
  TavrinSaveManager::Initialize();
  TavrinSaveManager()[TSC::GlobalAutomatic]->SetItem("launches", 3);
  TavrinSaveManager::SaveGlobalContainer(TSC::All);
  TavrinSaveManager()[TSC::GlobalAutomatic]->Clear();
  // The direct call to Initialize above has logged the same line that is expected from the
  // component.
  log.Clear();

  engine.CreateGameObject("Tavrin").AddComponent<Tavrin>();
  RunFrames(2);
  EXPECT_TRUE(log.Contains("TavrinSaveManager: Initialize!"));
  EXPECT_EQ(TavrinSaveManager::Containers().size(), 5u);
  EXPECT_EQ(TavrinSaveManager::TryGetItem<std::int64_t>(TSC::GlobalAutomatic, "launches", 0), 3);
  EXPECT_FALSE(std::filesystem::exists(data / "Saved" / "_System"));
}

}  // namespace
