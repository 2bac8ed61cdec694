#pragma once

#include <string>
#include <vector>

#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {

/// Writes down the pointer events its object receives; `Ping` is a method scene files
/// can name as a click target.
class PointerRecorder final : public Behaviour, public PointerHandler {
 public:
  using Behaviour::Behaviour;
  static void DeclareFields(FieldList<PointerRecorder>& fields) { fields.Method("Ping", &PointerRecorder::Ping); }

  void OnPointerEnter(const PointerEventData&) override { events.push_back("enter"); }
  void OnPointerExit(const PointerEventData&) override { events.push_back("exit"); }
  void OnPointerDown(const PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(const PointerEventData&) override { events.push_back("up"); }
  void OnPointerClick(const PointerEventData&) override { events.push_back("click"); }
  void Ping() { ++pings; }

  std::vector<std::string> events;
  int pings = 0;
};

/// UI on a 320 x 180 frame: a canvas unit is a sixth of a pixel, and the canvas's
/// origin is the frame's centre.
class UiTest : public RenderTest {
 protected:
  static constexpr float UNITS_PER_PIXEL = 6.0f;

  GameObject& MakeCanvas(int sortingOrder = 0) {
    GameObject& object = engine.CreateGameObject("Canvas");
    object.AddComponent<Canvas>().SetSortingOrder(sortingOrder);
    return object;
  }

  /// A fixed-size element centred at `position` (canvas units) inside its parent.
  GameObject& Element(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    GameObject& object = engine.CreateGameObject(name, &parent);
    object.AddComponent<RectTransform>().SetSizeDelta(size);
    object.GetTransform().SetLocalPosition(Vector3(position));
    return object;
  }

  Image& Box(GameObject& parent, const std::string& name, Vector2 position, Vector2 size, const char* color = "#ffffff") {
    Image& image = Element(parent, name, position, size).AddComponent<Image>();
    image.SetColor(*Color::FromHex(color));
    return image;
  }

  /// A point of the canvas (units from its centre) as a screen point (pixels, y up).
  static Vector2 Screen(Vector2 canvas) { return {160.0f + canvas.x / UNITS_PER_PIXEL, 90.0f + canvas.y / UNITS_PER_PIXEL}; }

  void MoveMouse(Vector2 canvas) {
    engine.GetPlatform().Inject(MouseMoved{Screen(canvas)});
    engine.RunFrame();
  }
  void MouseLeft(bool down) {
    engine.GetPlatform().Inject(MouseButtonChanged{engine::MouseButton::Left, down, engine.GetInput().MousePosition()});
    engine.RunFrame();
  }
  void Click(Vector2 canvas) {
    MoveMouse(canvas);
    MouseLeft(true);
    MouseLeft(false);
  }
  void Tap(Vector2 canvas) {
    engine.GetPlatform().Inject(TouchChanged{77, Screen(canvas), TouchPhase::Began});
    engine.RunFrame();
    engine.GetPlatform().Inject(TouchChanged{77, Screen(canvas), TouchPhase::Ended});
    engine.RunFrame();
    engine.RunFrame();
  }

  /// Builds objects from a scene document into the active scene.
  void Build(const char* json) {
    SceneLoader loader(engine);
    auto roots = loader.Build("test", nlohmann::json::parse(json));
    ASSERT_TRUE(roots);
    for (auto& root : *roots) engine.AddToActiveScene(std::move(root));
  }

  std::vector<std::string> HitNames(Vector2 canvas) {
    std::vector<RaycastResult> hits;
    engine.GetUi().Raycast(Screen(canvas), hits);
    std::vector<std::string> names;
    for (const RaycastResult& hit : hits) names.push_back(hit.gameObject->Name());
    return names;
  }
};

}  // namespace engine::testing
