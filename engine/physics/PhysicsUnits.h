#pragma once

#include <box2d/box2d.h>

#include "engine/math/Vector2.h"
#include "engine/physics/Physics2D.h"

// Conversions between world units and Box2D's metres, for the physics sources only.
namespace engine::physics_units {

inline float ToMetres(float units) { return units / Physics2D::WORLD_UNITS_PER_METRE; }
inline b2Vec2 ToMetres(Vector2 units) { return {ToMetres(units.x), ToMetres(units.y)}; }
inline float ToUnits(float metres) { return metres * Physics2D::WORLD_UNITS_PER_METRE; }
inline Vector2 ToUnits(b2Vec2 metres) { return {ToUnits(metres.x), ToUnits(metres.y)}; }

}  // namespace engine::physics_units
