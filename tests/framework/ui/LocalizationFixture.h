#pragma once

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/core/FrameworkFixture.h"
#include "framework/core/TavrinScheduler.h"
#include "framework/ui/TavrinLocalizationManager.h"
#include "framework/ui/TavrinLocalizer.h"

/// A run with the scheduler object (the localization reads through its engine), a fresh
/// localization state and a content folder of its own for translation files instead of
/// the game's content.
class LocalizationTest : public FrameworkTest {
 protected:
  LocalizationTest() {
    engine.GetResources().SetRoots({content.Path()});
    std::filesystem::create_directories(content / "text/Localization");
    engine.CreateGameObject("TavrinScheduler").AddComponent<TavrinScheduler>();
    TavrinLocalizationManager::Reset();
    log.Clear();
  }
  ~LocalizationTest() override { TavrinLocalizationManager::Reset(); }

  void WriteTranslations(const std::string& language, const std::string& json) {
    WriteBytes(content / ("text/Localization/Localize_" + language + ".json"), json);
  }

  /// A label authored with `text` at `size` and vertical position `y`, with a localizer
  /// of `term`, made active as a scene would make it.
  engine::Text& MakeLabel(const std::string& term, int size = 40, float y = 10.0f) {
    engine::GameObject& object = engine.CreateGameObject("Label " + term);
    object.SetActive(false);
    auto& text = object.AddComponent<engine::Text>();
    text.SetText("authored");
    text.SetFontSize(size);
    text.SetBestFitMaxSize(size);
    object.GetTransform().SetLocalPosition({5.0f, y, 3.0f});
    object.AddComponent<TavrinLocalizer>().Term = term;
    object.SetActive(true);
    return text;
  }

  TempFolder content;
};
