/*
 * Calls methods named in scene data on the components of target objects, then raises the listeners
 * added in code. Names are resolved through the component registry at each call and nothing is
 * cached, so Check can report bad targets early without changing what Invoke does. A target that
 * can't be resolved is logged and skipped, and the rest still run.
 */
#include "engine/ui/CallbackList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {

struct Found {
  Component* component = nullptr;
  const MethodInfo* method = nullptr;
};

// The first component in the object's order that has the method wins, and later ones with the same
// method are not called. Both pointers are null when the object is gone or nothing matches.
Found FindMethod(const CallbackTarget& target) {
  GameObject* object = target.target.Get();
  if (object == nullptr) return {};
  for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
    Component& component = object->ComponentAt(i);
    const ComponentType* type = ComponentRegistry::Instance().TypeOf(component);
    // A component whose type is not in the registry has no methods to look up.
    if (type == nullptr) continue;
    if (const MethodInfo* method = type->FindMethod(target.method)) return {&component, method};
  }
  return {};
}

std::string Describe(std::string_view owner, const CallbackTarget& target) {
  const GameObject* object = target.target.Get();
  return std::string(owner) + ": the target '" + (object != nullptr ? object->Path() : std::string("(gone)")) +
         "' has no component with the method '" + target.method + "'";
}

}  // namespace

void CallbackList::Invoke(std::string_view owner) {
  // A target may destroy objects, this list's owner included: work on a copy.
  const std::vector<CallbackTarget> targets = _targets;
  for (const CallbackTarget& target : targets) {
    // Resolved just before its own call, not all up front, so changes made by earlier targets are
    // taken into account.
    const Found found = FindMethod(target);
    if (found.method == nullptr) {
      log::Error(Describe(owner, target));
      continue;
    }
    found.method->invoke(*found.component);
  }
  _listeners.Raise();
}

void CallbackList::Check(std::string_view owner) const {
  for (const CallbackTarget& target : _targets) {
    if (FindMethod(target).method == nullptr) log::Error(Describe(owner, target));
  }
}

bool FieldCodec<CallbackTarget>::Read(const nlohmann::json& json, CallbackTarget& value, FieldReadContext& context,
                                      std::string& error) {
  // The order matters: a key is only looked up once the value is known to be an object that holds
  // it.
  if (!json.is_object() || !json.contains("target") || !json.contains("method") || !json["method"].is_string()) {
    error = "expected {\"target\": \"path of an object\", \"method\": \"name\"}";
    return false;
  }
  value.method = json["method"].get<std::string>();
  // The method is already stored by now, so a failed target read leaves the value partly filled.
  return FieldCodec<Ref<GameObject>>::Read(json["target"], value.target, context, error);
}

nlohmann::json FieldCodec<CallbackTarget>::Write(const CallbackTarget& value, const FieldWriteContext& context) {
  return {{"target", FieldCodec<Ref<GameObject>>::Write(value.target, context)}, {"method", value.method}};
}

}  // namespace engine
