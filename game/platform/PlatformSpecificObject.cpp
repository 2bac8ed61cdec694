/*
 * Turns the running platform into one of four configured actions and carries it out as the object
 * awakes. `Awake` asks `ActionFor`, which only reads the fields, and hands the result to
 * `ApplyAction`, the one step with an effect. A field changed after that has no effect unless a
 * caller repeats both steps.
 */
#include "game/platform/PlatformSpecificObject.h"

#include "engine/core/Engine.h"
#include "framework/core/GamePlatform.h"

namespace {

const bool registered = engine::RegisterComponent<PlatformSpecificObject>("PlatformSpecificObject");

}  // namespace

void PlatformSpecificObject::DeclareFields(engine::FieldList<PlatformSpecificObject>& fields) {
  using T = PlatformSpecificObject;
  const std::initializer_list<std::pair<const char*, Action>> actions{{"None", Action::None},
                                                                      {"Destroy", Action::Destroy}};
  fields.Enum("ActionOnEditor", &T::ActionOnEditor, actions)
      .Enum("ActionOnMobile", &T::ActionOnMobile, actions)
      .Enum("ActionOnSteam", &T::ActionOnSteam, actions)
      .Enum("ActionOnComputer", &T::ActionOnComputer, actions);
}

PlatformSpecificObject::Action PlatformSpecificObject::ActionFor(Platform platform) const {
  using Extensions = PlatformEnumExtensions;
  // The order matters when a platform carries several flags: one that is both `Steam` and
  // `Computer` gets `ActionOnSteam`, even if that is `None` and `ActionOnComputer` is `Destroy`.
  if (Extensions::IsOfPlatform(platform, Platform::Editor)) return ActionOnEditor;
  if (Extensions::IsOfPlatform(platform, Platform::Steam)) return ActionOnSteam;
  if (Extensions::IsOfPlatform(platform, Platform::Mobile)) return ActionOnMobile;
  if (Extensions::IsOfPlatform(platform, Platform::Computer)) return ActionOnComputer;
  return Action::None;
}

void PlatformSpecificObject::ApplyAction(Action action) {
  // The component goes with its object, so no member may be used after this call.
  if (action == Action::Destroy) GetEngine().DestroyImmediate(GetGameObject());
}

void PlatformSpecificObject::Awake() { ApplyAction(ActionFor(GamePlatform::CurrentPlatform())); }
