#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/input/TavrinJoystickDirection.h"

namespace engine {
class Text;
}

/// Shows where a stick of the joystick showcase (content/scenes/ShowcaseJoystick.json)
/// points: each change of its direction is logged as "TavrinJoystickShowcase: Game:
/// Right!" and written on `Label`.
class TavrinJoystickShowcase final : public engine::Behaviour {
 public:
  using engine::Behaviour::Behaviour;
  static void DeclareFields(engine::FieldList<TavrinJoystickShowcase>& fields);

  /// The stick watched, by its identifier.
  std::string JoystickId;
  /// Optional.
  engine::Ref<engine::Text> Label;

  static const char* NameOf(TavrinJoystickDirection direction);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Show(TavrinJoystickDirection direction);

  TavrinJoystickDirection _shown = TavrinJoystickDirection::None;
};
