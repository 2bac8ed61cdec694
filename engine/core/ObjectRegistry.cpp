/*
 * Hands out slots to objects, reusing the most recently freed first, and raises a slot's
 * generation on removal.
 */
#include "engine/core/ObjectRegistry.h"

namespace engine {

ObjectId ObjectRegistry::Add(Object& object) {
  std::uint32_t index;
  if (_free.empty()) {
    index = static_cast<std::uint32_t>(_slots.size());
    _slots.emplace_back();
  } else {
    index = _free.back();
    _free.pop_back();
  }
  _slots[index].object = &object;
  return {index, _slots[index].generation};
}

void ObjectRegistry::Remove(ObjectId id) {
  // A stale id or a second removal stops here, so a slot enters the free list only once.
  if (Find(id) == nullptr) return;
  Slot& slot = _slots[id.index];
  slot.object = nullptr;
  ++slot.generation;
  _free.push_back(id.index);
}

}  // namespace engine
