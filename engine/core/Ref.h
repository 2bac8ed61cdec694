#pragma once

#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

/// A non-owning handle to a game object or component. It reads as empty once its
/// target is destroyed, so it may be kept across frames and routine suspensions, where a
/// raw pointer may not.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) {  // NOLINT(google-explicit-constructor): a pointer reads naturally as a Ref
    if (target != nullptr) {
      _registry = &target->Registry();
      _id = target->Id();
    }
  }
  template <typename U>
    requires std::is_base_of_v<T, U>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT(google-explicit-constructor)

  T* Get() const {
    if (_registry == nullptr) return nullptr;
    // Only ever made from a T, so the stored object is a T while its id is live.
    return static_cast<T*>(_registry->Find(_id));
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsEmpty() const { return Get() == nullptr; }
  ObjectId Id() const { return _id; }

  bool operator==(const Ref& other) const { return Get() == other.Get(); }

 private:
  ObjectRegistry* _registry = nullptr;
  ObjectId _id;
};

}  // namespace engine
