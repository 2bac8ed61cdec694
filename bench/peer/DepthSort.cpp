/*
 * Writes the object's height into its sprite's sorting order, first at start, then again in each
 * late update.
 */
#include "bench/peer/DepthSort.h"

#include <cmath>

#include "engine/render/SpriteRenderer.h"

namespace peer {

// Rounds halves away from zero: 10.4 gives -10, 10.5 gives -11.
int DepthSort::OrderAt(float y) { return -static_cast<int>(std::lround(y)); }

void DepthSort::Start() {
  _sprite = GetComponent<engine::SpriteRenderer>();
  Apply();
}

void DepthSort::LateUpdate() { Apply(); }

void DepthSort::Apply() {
  if (engine::SpriteRenderer* sprite = _sprite.Get()) sprite->SetSortingOrder(OrderAt(GetTransform().Position().y));
}

}  // namespace peer
