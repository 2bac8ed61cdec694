/*
 * Puts an object on a line by clamping its coordinate along the line's axis and taking the other
 * coordinate from this object's transform. With the secondary area on, both clamped results are
 * compared by their distance from where the object was.
 */
#include "game/story/SpawnArea.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace {

const bool registered = engine::RegisterComponent<SpawnArea>("SpawnArea");

// A line written from its end to its beginning clamps the same way.
float ClampInto(float value, float from, float to) { return std::clamp(value, std::min(from, to), std::max(from, to)); }

}  // namespace

void SpawnArea::DeclareFields(engine::FieldList<SpawnArea>& fields) {
  using T = SpawnArea;
  fields.Add("IsHorizontal", &T::IsHorizontal)
      .Add("BeginningPoint", &T::BeginningPoint)
      .Add("EndPoint", &T::EndPoint)
      .Add("EnableSecondaryArea", &T::EnableSecondaryArea)
      .Add("SecondaryBeginningPoint", &T::SecondaryBeginningPoint)
      .Add("SecondaryEndPoint", &T::SecondaryEndPoint);
}

void SpawnArea::PlaceInside(engine::GameObject& item) const {
  const engine::Vector3 spawn = GetTransform().Position();
  const engine::Vector3 arriving = item.GetTransform().Position();
  const float along = IsHorizontal ? arriving.x : arriving.y;
  float placed = ClampInto(along, BeginningPoint, EndPoint);
  if (EnableSecondaryArea) {
    const float secondary = ClampInto(along, SecondaryBeginningPoint, SecondaryEndPoint);
    // With lines -100 to 100 and 200 to 300, an arrival at 170 is 70 from the first and 30 from
    // the second, so it lands on 200. At 150 both are 50 away and the first line keeps it.
    if (std::fabs(secondary - along) < std::fabs(placed - along)) placed = secondary;
  }
  item.GetTransform().SetPosition(IsHorizontal ? engine::Vector3{placed, spawn.y, 0.0f}
                                               : engine::Vector3{spawn.x, placed, 0.0f});
}
