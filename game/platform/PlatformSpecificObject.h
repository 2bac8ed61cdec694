#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/core/Platform.h"

/// An object that removes itself on chosen platforms when it is created. The action is
/// picked by the first flag of the current platform in this order: `Editor`, `Steam`,
/// any `Mobile` flag, any `Computer` flag; a platform with none of them does nothing. So
/// in the editor only `ActionOnEditor` counts, and a desktop-store build uses
/// `ActionOnSteam` rather than `ActionOnComputer`.
class PlatformSpecificObject final : public engine::Behaviour {
 public:
  enum class Action : std::int32_t { None = 0, Destroy = 1 };

  using engine::Behaviour::Behaviour;
  static void DeclareFields(engine::FieldList<PlatformSpecificObject>& fields);

  Action ActionOnEditor = Action::None;
  Action ActionOnMobile = Action::None;
  Action ActionOnSteam = Action::None;
  Action ActionOnComputer = Action::None;

  /// The action this object takes on `platform`.
  Action ActionFor(Platform platform) const;
  /// `Destroy` destroys the whole object at once; `None` does nothing.
  void ApplyAction(Action action);

 protected:
  void Awake() override;
};
