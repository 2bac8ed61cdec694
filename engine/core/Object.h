#pragma once

#include "engine/core/ObjectRegistry.h"

namespace engine {

/// Base of everything a `Ref` can name: game objects and components. Registers itself on
/// construction and unregisters on destruction; objects are neither copied nor moved.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { _registry.Remove(_id); }

  ObjectId Id() const { return _id; }
  ObjectRegistry& Registry() const { return _registry; }

 protected:
  explicit Object(ObjectRegistry& registry) : _registry(registry), _id(registry.Add(*this)) {}

 private:
  ObjectRegistry& _registry;
  ObjectId _id;
};

}  // namespace engine
