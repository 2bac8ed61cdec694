#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

/// What reading a field needs besides its value: a place for references that can only
/// be resolved once the whole scene or template is built.
class FieldReadContext {
 public:
  using Resolve = std::function<void(GameObject* target)>;
  /// Remembers that `path` (from a root of the file) must be looked up later.
  void DeferReference(std::string path, Resolve resolve) { _references.push_back({std::move(path), std::move(resolve)}); }
  /// A reference to a live object outside the file (clones keep those).
  GameObject* FindLive(ObjectId id) const;
  void SetRegistry(ObjectRegistry* registry) { _registry = registry; }

  struct Reference {
    std::string path;
    Resolve resolve;
  };
  std::vector<Reference>& References() { return _references; }

 private:
  std::vector<Reference> _references;
  ObjectRegistry* _registry = nullptr;
};

/// What writing a field needs: the subtree being copied, so references inside it are
/// written as paths and references outside it as ids.
struct FieldWriteContext {
  const GameObject* root = nullptr;
};

/// Reads and writes one type of field value. A failed read leaves the value as it was
/// and names what was expected.
template <typename V, typename Enable = void>
struct FieldCodec;

template <typename V>
struct FieldCodec<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>> {
  static bool Read(const nlohmann::json& json, V& value, FieldReadContext&, std::string& error) {
    if (!json.is_number()) {
      error = "expected a number";
      return false;
    }
    if constexpr (std::is_integral_v<V>) {
      if (!json.is_number_integer() && !json.is_number_unsigned()) {
        error = "expected a whole number";
        return false;
      }
    }
    value = json.get<V>();
    return true;
  }
  static nlohmann::json Write(const V& value, const FieldWriteContext&) { return value; }
};

template <>
struct FieldCodec<bool> {
  static bool Read(const nlohmann::json& json, bool& value, FieldReadContext&, std::string& error);
  static nlohmann::json Write(const bool& value, const FieldWriteContext&) { return value; }
};

template <>
struct FieldCodec<std::string> {
  static bool Read(const nlohmann::json& json, std::string& value, FieldReadContext&, std::string& error);
  static nlohmann::json Write(const std::string& value, const FieldWriteContext&) { return value; }
};

template <>
struct FieldCodec<Vector2> {
  static bool Read(const nlohmann::json& json, Vector2& value, FieldReadContext&, std::string& error);
  static nlohmann::json Write(const Vector2& value, const FieldWriteContext&) { return {value.x, value.y}; }
};

template <>
struct FieldCodec<Vector3> {
  static bool Read(const nlohmann::json& json, Vector3& value, FieldReadContext&, std::string& error);
  static nlohmann::json Write(const Vector3& value, const FieldWriteContext&) { return {value.x, value.y, value.z}; }
};

template <>
struct FieldCodec<Color> {
  static bool Read(const nlohmann::json& json, Color& value, FieldReadContext&, std::string& error);
  static nlohmann::json Write(const Color& value, const FieldWriteContext&) { return value.ToHex(); }
};

template <typename V>
struct FieldCodec<std::vector<V>> {
  static bool Read(const nlohmann::json& json, std::vector<V>& value, FieldReadContext& context, std::string& error) {
    if (!json.is_array()) {
      error = "expected a list";
      return false;
    }
    // Elements are read into place, so deferred references can point at them; the
    // list is sized first and never grows afterwards.
    value.resize(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
      if (!FieldCodec<V>::Read(json[i], value[i], context, error)) {
        error = "item " + std::to_string(i) + ": " + error;
        return false;
      }
    }
    return true;
  }
  static nlohmann::json Write(const std::vector<V>& value, const FieldWriteContext& context) {
    nlohmann::json list = nlohmann::json::array();
    for (const V& item : value) list.push_back(FieldCodec<V>::Write(item, context));
    return list;
  }
};

/// References are paths from a root of the same file ("Canvas/Panel/Button"); a
/// component reference names the object and takes its first component of the type.
struct ReferenceCodec {
  static bool Read(const nlohmann::json& json, FieldReadContext& context, std::string& error,
                   FieldReadContext::Resolve resolve);
  static nlohmann::json Write(const GameObject* target, const FieldWriteContext& context);
};

template <typename T>
struct FieldCodec<Ref<T>> {
  static bool Read(const nlohmann::json& json, Ref<T>& value, FieldReadContext& context, std::string& error) {
    return ReferenceCodec::Read(json, context, error, [&value](GameObject* target) {
      if constexpr (std::is_same_v<T, GameObject>) {
        value = target;
      } else {
        value = target ? target->template GetComponent<T>() : nullptr;
      }
    });
  }
  static nlohmann::json Write(const Ref<T>& value, const FieldWriteContext& context) {
    if constexpr (std::is_same_v<T, GameObject>) {
      return ReferenceCodec::Write(value.Get(), context);
    } else {
      return ReferenceCodec::Write(value ? &value->GetGameObject() : nullptr, context);
    }
  }
};

}  // namespace engine
