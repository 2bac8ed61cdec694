#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Selectable.h"

namespace engine {

class GameObject;
class Image;

/// Shows a selectable's state by swapping the picture of its image, where the
/// selectable itself only tints: Normal, Highlighted, Pressed, Selected and Disabled each
/// have their own sprite (an empty one keeps the normal sprite). The image is the
/// selectable's target graphic when that is an image, else the image on this object.
///
/// The selectable ranks Pressed over Selected, so a selected button that is pressed (or
/// disabled) would lose its focus look; `focusOverlay`, an object laid over the button,
/// is shown for as long as the selectable is selected and its state is not Selected (whose
/// own sprite carries the focus already). Tint the selectable white in every state.
///
/// The pictures follow the state in the late step of every frame and when the object
/// becomes active.
class SelectableSpriteSwap final : public Behaviour {
 public:
  using Behaviour::Behaviour;
  static void DeclareFields(FieldList<SelectableSpriteSwap>& fields);

  /// The sprite for a state, after the fallback to the normal sprite.
  const std::string& SpriteFor(Selectable::State state) const;

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Apply();

  std::string _normalSprite;
  std::string _highlightedSprite;
  std::string _pressedSprite;
  std::string _selectedSprite;
  std::string _disabledSprite;
  Ref<GameObject> _focusOverlay;
};

}  // namespace engine
