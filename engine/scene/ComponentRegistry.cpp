/*
 * Looks up component types, and their fields and methods, by linear search; a miss gives null, and
 * the first entry added wins where names repeat.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/core/Component.h"

namespace engine {

const FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
  for (const auto& field : fields) {
    if (field.name == fieldName) return &field;
  }
  return nullptr;
}

const MethodInfo* ComponentType::FindMethod(std::string_view methodName) const {
  for (const auto& method : methods) {
    if (method.name == methodName) return &method;
  }
  return nullptr;
}

ComponentRegistry& ComponentRegistry::Instance() {
  // Built on first call, so static initialisers can register types in whatever order they run.
  static ComponentRegistry registry;
  return registry;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  for (const auto& type : _types) {
    if (type->name == name) return type.get();
  }
  return nullptr;
}

const ComponentType* ComponentRegistry::TypeOf(const Component& component) const {
  for (const auto& type : _types) {
    // Matches the exact type: a derived component is not taken for its base.
    if (type->isInstance(component)) return type.get();
  }
  return nullptr;
}

}  // namespace engine
