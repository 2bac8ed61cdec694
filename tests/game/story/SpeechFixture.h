#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/ui/Text.h"
#include "framework/ui/TavrinLocalizationManager.h"
#include "framework/ui/TavrinSceneManager.h"
#include "game/story/LumenholdTypewriter.h"
#include "game/story/SpeechController.h"
#include "tests/game/story/JonasFixture.h"

/// The story's pieces with a speech screen: the game's English texts, the scene
/// "SpeechScreen" (its typewriters type 50 letters a second, one a frame) and the
/// player's part in a conversation.
/// Frames here are the engine's alone: the game input runs only when a test walks or
/// talks to a zone (`PressTalk`), as a line dismissed by "Talk" must not also talk to the
/// zone Jonas stands in.
class SpeechTest : public JonasTest {
 protected:
  SpeechController& LoadSpeech() {
    LoadScene("SpeechScreen");
    SpeechController* speech = TavrinUIController::TryGetController<SpeechController>();
    EXPECT_NE(speech, nullptr);
    return *speech;
  }
  SpeechController& Speech() { return *TavrinUIController::TryGetController<SpeechController>(); }

  /// The label of the typewriter the running conversation types on.
  engine::Text& Label(bool isFullscreen = false) {
    LumenholdTypewriter* typewriter = isFullscreen ? Speech().TypewriterFullscreen.Get() : Speech().Typewriter.Get();
    return *typewriter->GetComponent<engine::Text>();
  }

  /// Runs frames until the line shown is typed out; false after 10 seconds.
  bool TypeOut() {
    for (int frame = 0; frame < 500; ++frame) {
      if (Speech().IsLineWaiting()) return true;
      engine.RunFrame();
    }
    return false;
  }

  /// "Talk" down for a frame, then up for a frame.
  void RequestNextLine() {
    SetKey(engine::Key::Space, true);
    engine.RunFrame();
    SetKey(engine::Key::Space, false);
    engine.RunFrame();
  }

  /// Types out and dismisses every line until the conversation ends: the lines as they
  /// stood typed out. Stops after 100 lines.
  std::vector<std::string> SayAll() {
    std::vector<std::string> said;
    while (Speech().IsTalking() && said.size() < 100) {
      if (!TypeOut()) break;
      said.push_back(Label(IsFullscreen()).GetText());
      RequestNextLine();
    }
    return said;
  }

  bool IsFullscreen() { return Speech().TypewriterFullscreenHolder->IsActiveSelf(); }
  bool IsShown() { return Speech().GetGameObject().IsActiveSelf(); }

  void SetMouse(bool down) {
    engine.GetPlatform().Inject(engine::MouseButtonChanged{engine::MouseButton::Left, down, {10.0f, 10.0f}});
  }
};
