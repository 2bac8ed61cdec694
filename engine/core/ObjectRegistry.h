#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Object;

/// A generational id: the slot of an object and how many objects had that slot before.
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
};

/// The table behind `Ref`: every live object has a slot; a destroyed object's slot gets a
/// new generation, so every id that named it reads as empty from then on.
class ObjectRegistry {
 public:
  ObjectId Add(Object& object);
  void Remove(ObjectId id);
  Object* Find(ObjectId id) const {
    if (id.index >= _slots.size()) return nullptr;
    const Slot& slot = _slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  std::size_t LiveCount() const { return _slots.size() - _free.size(); }

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> _slots;
  std::vector<std::uint32_t> _free;
};

}  // namespace engine
