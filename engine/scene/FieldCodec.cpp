/*
 * Converts JSON values to typed fields and object references to and from JSON. The value readers
 * check the shape first and assign the output only once the whole value has been read, so a failed
 * read leaves the field untouched. References work differently: a path is queued in the
 * FieldReadContext with a callback that runs once the objects exist, while null and id pairs are
 * settled at once.
 */
#include "engine/scene/FieldCodec.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Fills the array as it goes, so a bad third entry leaves the first two written. Callers therefore
// pass a local array and copy it out only on success.
bool ReadFloats(const nlohmann::json& json, float* values, std::size_t count, std::string& error) {
  if (!json.is_array() || json.size() != count) {
    error = "expected a list of " + std::to_string(count) + " numbers";
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (!json[i].is_number()) {
      error = "expected a list of " + std::to_string(count) + " numbers";
      return false;
    }
    values[i] = json[i].get<float>();
  }
  return true;
}

// Counts the root itself as inside, because the walk up starts at the object.
bool IsInside(const GameObject& object, const GameObject& root) {
  for (const GameObject* node = &object; node != nullptr; node = node->Parent()) {
    if (node == &root) return true;
  }
  return false;
}

}  // namespace

GameObject* FieldReadContext::FindLive(ObjectId id) const {
  return _registry ? dynamic_cast<GameObject*>(_registry->Find(id)) : nullptr;
}

bool FieldCodec<bool>::Read(const nlohmann::json& json, bool& value, FieldReadContext&, std::string& error) {
  if (!json.is_boolean()) {
    error = "expected true or false";
    return false;
  }
  value = json.get<bool>();
  return true;
}

bool FieldCodec<std::string>::Read(const nlohmann::json& json, std::string& value, FieldReadContext&, std::string& error) {
  if (!json.is_string()) {
    error = "expected a text";
    return false;
  }
  value = json.get<std::string>();
  return true;
}

bool FieldCodec<Vector2>::Read(const nlohmann::json& json, Vector2& value, FieldReadContext&, std::string& error) {
  float values[2];
  if (!ReadFloats(json, values, 2, error)) return false;
  value = {values[0], values[1]};
  return true;
}

bool FieldCodec<Vector3>::Read(const nlohmann::json& json, Vector3& value, FieldReadContext&, std::string& error) {
  // Two numbers set z to 0 instead of keeping its old value: [5, 6] reads as (5, 6, 0).
  if (json.is_array() && json.size() == 2) {
    float values[2];
    if (!ReadFloats(json, values, 2, error)) return false;
    value = {values[0], values[1], 0.0f};
    return true;
  }
  float values[3];
  if (!ReadFloats(json, values, 3, error)) return false;
  value = {values[0], values[1], values[2]};
  return true;
}

bool FieldCodec<Color>::Read(const nlohmann::json& json, Color& value, FieldReadContext&, std::string& error) {
  if (json.is_string()) {
    if (const auto color = Color::FromHex(json.get<std::string>())) {
      value = *color;
      return true;
    }
  } else if (json.is_array() && (json.size() == 3 || json.size() == 4)) {
    // With three numbers the fourth entry keeps its 1, so [0.2, 0.4, 0.6] reads as (0.2, 0.4, 0.6,
    // 1).
    float values[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (ReadFloats(json, values, json.size(), error)) {
      value = {values[0], values[1], values[2], values[3]};
      return true;
    }
  }
  // Bad hex text and bad lists also end here, which replaces the message ReadFloats wrote.
  error = "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]";
  return false;
}

bool ReferenceCodec::Read(const nlohmann::json& json, FieldReadContext& context, std::string& error,
                          FieldReadContext::Resolve resolve) {
  if (json.is_null()) {
    resolve(nullptr);
    return true;
  }
  if (json.is_string()) {
    // The callback of a Ref field writes through a C++ reference to that field, so the field must
    // keep its address until the callback has run.
    context.DeferReference(json.get<std::string>(), std::move(resolve));
    return true;
  }
  if (json.is_object() && json.contains("id") && json["id"].is_array() && json["id"].size() == 2) {
    resolve(context.FindLive({json["id"][0].get<std::uint32_t>(), json["id"][1].get<std::uint32_t>()}));
    return true;
  }
  error = "expected a path to an object";
  return false;
}

nlohmann::json ReferenceCodec::Write(const GameObject* target, const FieldWriteContext& context) {
  if (target == nullptr) return nullptr;
  if (context.root != nullptr && IsInside(*target, *context.root)) {
    // Relative to the copied subtree, whose root keeps its name.
    std::string path = target->Name();
    // For Button in Panel in the root Canvas the path grows from "Button" to "Panel/Button" to
    // "Canvas/Panel/Button". IsInside has shown that the root is an ancestor, so Parent() is not
    // null before the loop stops.
    for (const GameObject* node = target; node != context.root; node = node->Parent()) {
      path = node->Parent()->Name() + "/" + path;
    }
    return path;
  }
  return {{"id", {target->Id().index, target->Id().generation}}};
}

}  // namespace engine
