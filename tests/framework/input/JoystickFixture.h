#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/input/GestureFixture.h"
#include "framework/input/TavrinJoystick.h"
#include "framework/input/TavrinJoystickManager.h"

/// A stick "Game" in the middle of a 1280 x 720 frame whose canvas units are pixels: its
/// centre is at the screen point (640, 360), its touch area 300 units wide, dead zone 35,
/// knob radius 100, in a scene whose canvas is named after it. Extra stick fields come in
/// as JSON members.
class JoystickTest : public GestureTest {
 protected:
  static constexpr float CENTER_X = 640.0f;
  static constexpr float CENTER_Y = 360.0f;

  JoystickTest() {
    TavrinJoystickManager::Reset();
    engine.GetResources().SetRoots({content.Path()});
  }

  TavrinJoystick& LoadStick(const std::string& extraFields = "", const std::string& id = "Game",
                            const std::string& sceneName = "Sticks") {
    std::filesystem::create_directories(content / "scenes");
    WriteBytes(content / ("scenes/" + sceneName + ".json"), R"({"objects": [{"name": ")" + sceneName + R"(",
      "components": [{"type": "Canvas", "referenceHeight": 720}],
      "children": [{"name": "Frame", "children": [{"name": "Stick",
        "components": [
          {"type": "RectTransform", "sizeDelta": [300, 300]},
          {"type": "Image", "color": "#00000000"},
          {"type": "CanvasGroup"},
          {"type": "TavrinJoystick", "JoystickId": ")" + id + R"(", "JoystickBaseImage": ")" + sceneName + R"(/Frame/Stick/Base",
           "JoystickTopImage": ")" + sceneName + R"(/Frame/Stick/Base/Knob", "FadeGroup": ")" + sceneName + R"(/Frame/Stick",
           "DeadZoneDistance": 35, "MaximumTopDistanceFromCenter": 100)" + extraFields + R"(}],
        "children": [{"name": "Base",
          "components": [{"type": "RectTransform", "sizeDelta": [240, 240]}, {"type": "Image", "raycastTarget": false}],
          "children": [{"name": "Knob",
            "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image", "raycastTarget": false}]}]}]}]}]}]})");
    engine::Scene* scene = engine.Scenes().LoadScene(sceneName);
    EXPECT_NE(scene, nullptr);
    engine.RunFrame();  // the gesture manager made for the stick starts
    return *engine.FindObject(sceneName + "/Frame/Stick")->GetComponent<TavrinJoystick>();
  }

  static engine::Vector2 Screen(float x, float y) { return {CENTER_X + x, CENTER_Y + y}; }

  engine::Vector2 Knob(const TavrinJoystick& stick) const { return stick.JoystickTopImage->GetTransform().LocalPosition().XY(); }
  float Alpha(const TavrinJoystick& stick) const { return stick.FadeGroup->Alpha(); }

  TempFolder content;
};
