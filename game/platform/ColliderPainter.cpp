/*
 * Registers the component by name during static initialisation; `Awake` passes the component, not
 * its object, to `Destroy`.
 */
#include "game/platform/ColliderPainter.h"

#include "engine/core/Engine.h"
#include "engine/scene/ComponentRegistry.h"

namespace {

const bool registered = engine::RegisterComponent<ColliderPainter>("ColliderPainter");

}  // namespace

void ColliderPainter::Awake() { GetEngine().Destroy(*this); }
