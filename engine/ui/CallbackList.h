#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

/// A method of a component on an object, by name: one of the methods the component's
/// type declares for scene files (`FieldList::Method`).
struct CallbackTarget {
  Ref<GameObject> target;
  std::string method;
};

/// An event set up in a scene file: a list of targets called in order, written
/// `[{"target": "Canvas/Panel", "method": "OnStart"}, ...]`, then the handlers code
/// added at run time.
class CallbackList {
 public:
  std::vector<CallbackTarget>& Targets() { return _targets; }
  const std::vector<CallbackTarget>& Targets() const { return _targets; }
  Event<>& Listeners() { return _listeners; }
  /// Whether it has any target or handler.
  bool IsSet() const { return !_targets.empty() || _listeners.HasSubscribers(); }

  /// Calls each target (the first component on its object whose type has the method),
  /// then each handler. A target that is gone or lacks the method is logged.
  void Invoke(std::string_view owner);
  /// Logs each target that is missing or has no component with the method.
  void Check(std::string_view owner) const;

 private:
  std::vector<CallbackTarget> _targets;
  Event<> _listeners;
};

template <>
struct FieldCodec<CallbackTarget> {
  static bool Read(const nlohmann::json& json, CallbackTarget& value, FieldReadContext& context, std::string& error);
  static nlohmann::json Write(const CallbackTarget& value, const FieldWriteContext& context);
};

template <>
struct FieldCodec<CallbackList> {
  static bool Read(const nlohmann::json& json, CallbackList& value, FieldReadContext& context, std::string& error) {
    return FieldCodec<std::vector<CallbackTarget>>::Read(json, value.Targets(), context, error);
  }
  static nlohmann::json Write(const CallbackList& value, const FieldWriteContext& context) {
    return FieldCodec<std::vector<CallbackTarget>>::Write(value.Targets(), context);
  }
};

}  // namespace engine
