#pragma once

#include "engine/core/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

/// A spawn point that places the husband along a line instead of on its own position:
/// he keeps his coordinate along the line, clamped to its extent, so arriving through a
/// side keeps the height he had. The points are world coordinates on the line's axis; the
/// other coordinate is the spawn point's own. A second line on the same axis may be
/// offered, taken when it lies strictly closer.
class SpawnArea final : public engine::Behaviour {
 public:
  using engine::Behaviour::Behaviour;
  static void DeclareFields(engine::FieldList<SpawnArea>& fields);

  /// The line runs along x (true) or y (false).
  bool IsHorizontal = false;
  float BeginningPoint = -100.0f;
  float EndPoint = 100.0f;
  bool EnableSecondaryArea = false;
  float SecondaryBeginningPoint = -100.0f;
  float SecondaryEndPoint = 100.0f;

  /// Moves `item` onto the line, its depth coordinate set to 0.
  void PlaceInside(engine::GameObject& item) const;
};
